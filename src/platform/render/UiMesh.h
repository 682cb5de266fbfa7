#pragma once
// The interface's quads as the GPU draws them: two triangles each (the fan 0-1-2, 0-2-3),
// in the order the canvas listed them, so alpha blending paints later quads over earlier
// ones within one call. Every vertex carries what its quad needs to be shaded:
// - Plain: the colour alone (images without a sprite, glyphs of a font that did not load);
// - Sprite: the sprite's rectangle in the sprite atlas and its border, already turned into
//   screen pixels (sprite pixels times the canvas scale, all four shrunk alike where the
//   image is too small for opposite borders) together with the image's full size in pixels, so the shader
//   keeps the corners of a stretched sprite at their size, filled and cut quads included;
// - Glyph: texture coordinates into the font atlas, whose coverage is the alpha.
// A sprite name the library does not know draws as a plain colour (said once per name).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

struct UiMeshVertex {
  Vector2 position{0.f};  // screen pixels, origin bottom-left
  Vector2 uv{0.f};        // across the image (0..1), or into the font atlas for glyphs
  Color color = Color::White();
  float mode = 0.f;       // a UiMesh::Mode
  Vector4 atlas{0.f};     // sprite: uvMin.x, uvMin.y, uvMax.x, uvMax.y in the atlas
  Vector4 border{0.f};    // sprite: left, bottom, right, top in screen pixels
  Vector4 inner{0.f};     // sprite: the same borders as parts of the sprite (0..1)
  Vector2 size{0.f};      // sprite: the whole image in screen pixels
};

class UiMesh {
 public:
  enum Mode { Plain = 0, Sprite = 1, Glyph = 2 };

  void Clear();
  // Appends every quad of the list.
  void Append(const UiDrawList& list);

  const std::vector<UiMeshVertex>& Vertices() const { return _vertices; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }
  // Whether any quad samples the interface font's atlas.
  bool UsesFont() const { return _usesFont; }

 private:
  std::vector<UiMeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  bool _usesFont = false;
};

}  // namespace engine
