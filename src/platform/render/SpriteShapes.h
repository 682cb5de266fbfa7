#pragma once
// Signed distances of the flat shapes sprites are drawn from, in sprite pixels, negative
// inside a shape, and the soft edge made from them. The built-in sprites and the icon
// recipes of content are both painted with these.
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class SpriteShapes {
 public:
  // How much of a pixel a shape at that distance covers: a one-pixel soft edge.
  static float Coverage(float distance);
  static float RoundedBox(Vector2 p, Vector2 lo, Vector2 hi, float radius);
  static float Circle(Vector2 p, Vector2 centre, float radius);
  static float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
  // Any simple polygon, convex or not (points in order).
  static float Polygon(Vector2 p, const std::vector<Vector2>& v);
  // The band of the given thickness just inside a shape's edge.
  static float Ring(float distance, float thickness);
};

}  // namespace engine
