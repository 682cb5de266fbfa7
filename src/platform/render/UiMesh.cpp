#include "platform/render/UiMesh.h"

#include <set>

#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Font.h"

namespace engine {
namespace {

void ReportOnce(const std::string& what) {
  static std::set<std::string> told;
  if (told.insert(what).second) Log::Warning(what);
}

// One axis of an image: its full length in pixels, from a quad that may be only part of it
// (texture coordinates run 0..1 over the whole image, linearly with the position).
float FullLength(float lo, float hi, float uvLo, float uvHi) {
  const float uvSpan = uvHi - uvLo;
  return uvSpan > 1e-6f ? (hi - lo) / uvSpan : hi - lo;
}

// How much the borders must shrink so that opposite ones do not overlap; the same for all
// four, so round corners stay round.
float BorderFit(const Vector4& border, const Vector2& size) {
  float k = 1.f;
  const float across = border.x + border.z, up = border.y + border.w;
  if (across > size.x && across > 0.f) k = std::min(k, std::max(size.x, 0.f) / across);
  if (up > size.y && up > 0.f) k = std::min(k, std::max(size.y, 0.f) / up);
  return k;
}

}  // namespace

void UiMesh::Clear() {
  _vertices.clear();
  _indices.clear();
  _usesFont = false;
}

void UiMesh::Append(const UiDrawList& list) {
  for (const UiQuad& q : list.quads) {
    UiMeshVertex v;
    v.color = q.color;
    v.mode = Plain;
    if (q.kind == UiQuadKind::Glyph) {
      // Text of a font that could not be read comes without an atlas: plain boxes.
      if (!q.texture.empty()) {
        if (q.texture == Font::Default().AtlasName()) {
          v.mode = Glyph;
          _usesFont = true;
        } else {
          ReportOnce("UI: text names the font atlas '" + q.texture + "', which is not the interface font; drawn as boxes");
        }
      }
    } else if (!q.texture.empty()) {
      if (const engine::Sprite* sprite = SpriteLibrary::Find(q.texture)) {
        v.mode = Sprite;
        v.atlas = Vector4(sprite->uvMin.x, sprite->uvMin.y, sprite->uvMax.x, sprite->uvMax.y);
        Vector2 lo = q.vertices[0].position, hi = lo, uvLo = q.vertices[0].uv, uvHi = uvLo;
        for (const UiVertex& corner : q.vertices) {
          lo = glm::min(lo, corner.position);
          hi = glm::max(hi, corner.position);
          uvLo = glm::min(uvLo, corner.uv);
          uvHi = glm::max(uvHi, corner.uv);
        }
        v.size = Vector2(FullLength(lo.x, hi.x, uvLo.x, uvHi.x), FullLength(lo.y, hi.y, uvLo.y, uvHi.y));
        const float scale = list.scaleFactor > 0.f ? list.scaleFactor : 1.f;
        v.border = sprite->border * scale;
        v.border *= BorderFit(v.border, v.size);
        const Vector2 size = sprite->Size();
        v.inner = Vector4(sprite->border.x / size.x, sprite->border.y / size.y, sprite->border.z / size.x,
                          sprite->border.w / size.y);
      } else {
        ReportOnce("UI: there is no sprite named '" + q.texture + "'; drawn as a plain colour");
      }
    }
    const uint32_t first = static_cast<uint32_t>(_vertices.size());
    for (const UiVertex& corner : q.vertices) {
      v.position = corner.position;
      v.uv = corner.uv;
      _vertices.push_back(v);
    }
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

}  // namespace engine
