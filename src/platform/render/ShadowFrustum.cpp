#include "platform/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Casters up to this far beyond the sphere, towards the sun, still reach the map.
constexpr float CasterReach = 60.f;

struct Slice {
  Vector3 corners[8];
  Vector3 centre{0.f};
  float radius = 0.f;
};

Slice SliceOf(const Matrix4& viewProjection, float near, float far, float distance) {
  Slice s;
  const Matrix4 inverse = glm::inverse(viewProjection);
  const float t = far > near ? std::clamp((distance - near) / (far - near), 0.f, 1.f) : 1.f;
  int i = 0;
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f}) {
      Vector4 a = inverse * Vector4(x, y, -1.f, 1.f);
      Vector4 b = inverse * Vector4(x, y, 1.f, 1.f);
      const Vector3 nearPoint = Vector3(a) / a.w, farPoint = Vector3(b) / b.w;
      s.corners[i++] = nearPoint;
      // Along the corner ray, view depth grows in step with the distance travelled.
      s.corners[i++] = nearPoint + (farPoint - nearPoint) * t;
    }
  for (const Vector3& c : s.corners) s.centre += c;
  s.centre /= 8.f;
  for (const Vector3& c : s.corners) s.radius = std::max(s.radius, glm::length(c - s.centre));
  // Rounded up to a tenth of a metre, so rounding noise in the matrices cannot change it.
  s.radius = std::ceil(s.radius * 10.f) / 10.f;
  return s;
}

}  // namespace

float ShadowFrustum::Radius(const Matrix4& cameraViewProjection, float near, float far, float distance) {
  return SliceOf(cameraViewProjection, near, far, distance).radius;
}

Matrix4 ShadowFrustum::Fit(const Matrix4& cameraViewProjection, float near, float far, const Vector3& lightDirection,
                           float distance, int mapSize) {
  const Slice s = SliceOf(cameraViewProjection, near, far, distance);
  const Vector3 l = math::Normalized(lightDirection);
  const Vector3 up = std::abs(l.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const float r = std::max(s.radius, 0.1f);
  const Matrix4 view = glm::lookAt(s.centre - l * (r + CasterReach), s.centre, up);
  Matrix4 projection = glm::ortho(-r, r, -r, r, 0.f, 2.f * r + CasterReach);
  // Moves the map by less than a texel so the world's origin lands on a texel corner: every
  // fixed point of the world then stays on the same spot of its texel, frame after frame.
  const Matrix4 map = projection * view;
  const float half = static_cast<float>(std::max(mapSize, 1)) * 0.5f;
  const Vector4 origin = map * Vector4(0, 0, 0, 1);
  const Vector2 texels(origin.x * half, origin.y * half);
  const Vector2 offset = (glm::round(texels) - texels) / half;
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  return projection * view;
}

}  // namespace engine
