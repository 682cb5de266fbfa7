#pragma once
// How a surface looks: a colour and an optional texture. Materials are settings assets
// (".asset" files with type "Material") shared by every renderer that uses them; a renderer
// that must look different from the others works on its own copy (see Renderer::Materials).
#include <memory>
#include <string>

#include "platform/math/Math.h"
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
  Color _horizonColor = Color::White();
};

}  // namespace engine
