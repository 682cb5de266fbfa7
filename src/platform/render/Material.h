#pragma once
// How a surface looks: a colour, how it takes the light (lit, toon or unlit, with an optional
// rim of light around its outline), a gradient from another colour at its feet, and an
// optional procedural texture (see TextureLibrary) placed by a mapping and a tiling. Materials are settings assets
// (".asset" files with type "Material") shared by every renderer that uses them; a renderer
// that must look different from the others works on its own copy (see Renderer::Materials).
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/ShadingModel.h"
#include "platform/render/TextureMapping.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class Material final : public ScriptableObject {
  ENGINE_TYPE(Material)

 public:
  Material() = default;
  explicit Material(std::string name) { SetName(std::move(name)); }

  void Reflect(Visitor& v) override;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // Texture by name ("" when the surface is only coloured).
  const std::string& TextureName() const { return _texture; }
  void SetTextureName(std::string name) { _texture = std::move(name); }
  bool HasTexture() const { return !_texture.empty(); }
  ShadingModel Shading() const { return _shading; }
  void SetShading(ShadingModel shading) { _shading = shading; }
  // How strongly the outline catches the light, 0 for none.
  float Rim() const { return _rim; }
  void SetRim(float rim) { _rim = rim; }
  // The colour at the bottom of the gradient; its alpha is how much of it shows there (0:
  // no gradient). It fades into the material's colour between the heights of
  // gradientHeight (bottom, top), in the mesh's own metres.
  const Color& GetGradientColor() const { return _gradientColor; }
  void SetGradientColor(const Color& color) { _gradientColor = color; }
  const Vector2& GradientHeight() const { return _gradientHeight; }
  void SetGradientHeight(const Vector2& bottomTop) { _gradientHeight = bottomTop; }
  TextureMapping GetTextureMapping() const { return _textureMapping; }
  void SetTextureMapping(TextureMapping mapping) { _textureMapping = mapping; }
  // Repeats per mesh coordinate unit (Mesh), or metres per repeat (Top, World).
  const Vector2& TextureTiling() const { return _textureTiling; }
  void SetTextureTiling(const Vector2& tiling) { _textureTiling = tiling; }

  // The lower colour of a gradient sky; a skybox material fades from its colour at the top
  // to this one at the horizon. Other surfaces ignore it.
  const Color& GetHorizonColor() const { return _horizonColor; }
  void SetHorizonColor(const Color& color) { _horizonColor = color; }

  // An independent copy: changing it leaves this material alone. The copy is no resource
  // and carries " (Instance)" after the name so debugging tells the two apart.
  std::unique_ptr<Material> Clone() const;

 private:
  Color _color = Color::White();
  std::string _texture;
  ShadingModel _shading = ShadingModel::Lit;
  float _rim = 0.f;
  Color _gradientColor = Color::Clear();
  Vector2 _gradientHeight{0.f, 1.f};
  TextureMapping _textureMapping = TextureMapping::Mesh;
  Vector2 _textureTiling{1.f, 1.f};
  Color _horizonColor = Color::White();
};

}  // namespace engine
