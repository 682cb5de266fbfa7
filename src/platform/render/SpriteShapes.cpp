/*
 * Each shape function returns a distance in pixels, which Ring() can turn into an outline's
 * distance and Coverage() into a pixel's opacity. Nothing is stored between calls.
 */
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float SpriteShapes::Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

float SpriteShapes::RoundedBox(Vector2 p, Vector2 lo, Vector2 hi, float radius) {
  const Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
  return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SpriteShapes::Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

float SpriteShapes::Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - halfWidth;
}

float SpriteShapes::Polygon(Vector2 p, const std::vector<Vector2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  // d stays squared until the end. The sign flips at each edge that a horizontal ray from p
  // crosses, so an odd count means inside.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SpriteShapes::Ring(float distance, float thickness) {
  // With thickness 4, distances 0 and -4 give 0 and the middle, -2, gives -2.
  return std::fabs(distance + thickness * 0.5f) - thickness * 0.5f;
}

}  // namespace engine
