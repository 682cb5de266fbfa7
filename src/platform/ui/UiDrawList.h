#pragma once
// What one canvas asks the renderer to draw this frame: quads in screen pixels (origin at
// the bottom-left corner), back to front. A quad is four vertices drawn as the triangle fan
// 0-1-2, 0-2-3; plain rectangles list them bottom-left, top-left, top-right, bottom-right.
// Partly filled images give smaller or slanted quads (a radial fill is up to four of them, a
// wedge repeats its last vertex). Glyphs sample the font atlas named by `texture`: its alpha
// is the glyph's coverage and the colour tints it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace engine {

enum class UiQuadKind {
  Image,  // a sprite or, when texture is empty, a plain colour
  Glyph,  // a character of text cut from the font atlas
};

struct UiVertex {
  Vector2 position{0.f};
  Vector2 uv{0.f};
};

struct UiQuad {
  UiQuadKind kind = UiQuadKind::Image;
  UiVertex vertices[4];
  Color color = Color::White();
  // Sprite or texture name for images, the atlas name for glyphs; empty draws plain colour.
  std::string texture;
  // Instance id of the game object whose graphic made the quad.
  int sourceId = 0;

  // The smallest screen rectangle holding the four vertices.
  Rect Bounds() const {
    Vector2 lo = vertices[0].position, hi = vertices[0].position;
    for (const UiVertex& v : vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
};

struct UiDrawList {
  std::string canvasName;
  int sortingOrder = 0;
  // Canvas units to screen pixels.
  float scaleFactor = 1.f;
  Vector2 screenSize{0.f};
  std::vector<UiQuad> quads;
};

}  // namespace engine
