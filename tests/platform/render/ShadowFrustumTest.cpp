// The sun's shadow map follows the camera: it holds what the camera sees up to the shadow
// distance, and while the camera glides its texel grid stays put on the world, so shadow
// edges do not shimmer.
#include "platform/render/ShadowFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

constexpr int MapSize = 1024;
constexpr float Distance = 40.f;
const Vector3 Sun = math::Normalized(Vector3(0.3f, -0.8f, 0.5f));

// A portrait game camera behind and above the point it looks at.
Matrix4 CameraAt(const Vector3& target, float fov = 55.f) {
  const Matrix4 view = glm::lookAt(target + Vector3(0, 9, -11), target, Vector3(0, 1, 0));
  return glm::perspective(glm::radians(fov), 9.f / 16.f, 0.3f, 300.f) * view;
}

Vector3 InMap(const Matrix4& map, const Vector3& p) {
  const Vector4 c = map * Vector4(p, 1);
  return Vector3(c) / c.w;
}

TEST(ShadowFrustumTest, HoldsWhatTheCameraSeesUpToTheShadowDistance) {
  const Matrix4 camera = CameraAt({0, 0, 20});
  const Matrix4 map = ShadowFrustum::Fit(camera, 0.3f, 300.f, Sun, Distance, MapSize);
  const Matrix4 inverse = glm::inverse(camera);
  for (float x : {-1.f, 0.f, 1.f})
    for (float y : {-1.f, 0.f, 1.f}) {
      // Points on the camera's ray through (x, y), up to the shadow distance along it.
      const Vector4 n = inverse * Vector4(x, y, -1, 1), f = inverse * Vector4(x, y, 1, 1);
      const Vector3 from = Vector3(n) / n.w, dir = math::Normalized(Vector3(f) / f.w - from);
      for (float t : {0.f, 10.f, 25.f, Distance - 1.f}) {
        const Vector3 p = InMap(map, from + dir * t);
        EXPECT_LE(std::abs(p.x), 1.f) << x << "," << y << " at " << t;
        EXPECT_LE(std::abs(p.y), 1.f) << x << "," << y << " at " << t;
        EXPECT_GT(p.z, -1.f);
        EXPECT_LT(p.z, 1.f);
      }
    }
  // Casters between the sun and the view, well outside it, still land in the map's depth.
  EXPECT_GT(InMap(map, Vector3(0, 0, 20) - Sun * 40.f).z, -1.f);
}

TEST(ShadowFrustumTest, KeepsItsSizeAndItsTexelGridWhileTheCameraGlides) {
  const float radius = ShadowFrustum::Radius(CameraAt({0, 0, 0}), 0.3f, 300.f, Distance);
  const Vector3 marker(1.234f, 0.f, 5.678f);  // a fixed point of the world
  const auto texel = [&](const Matrix4& map) {
    const Vector3 p = InMap(map, marker);
    return Vector2(p.x, p.y) * (MapSize * 0.5f);
  };
  const Vector2 first = texel(ShadowFrustum::Fit(CameraAt({0, 0, 0}), 0.3f, 300.f, Sun, Distance, MapSize));
  // Moves of a crowd: less than a texel, a few, a turn of the lane.
  for (const Vector3& target : {Vector3(0.013f, 0, 0.021f), Vector3(0.4f, 0, 3.17f), Vector3(-2.6f, 0, 47.9f)}) {
    const Matrix4 camera = CameraAt(target);
    EXPECT_FLOAT_EQ(ShadowFrustum::Radius(camera, 0.3f, 300.f, Distance), radius);
    const Vector2 now = texel(ShadowFrustum::Fit(camera, 0.3f, 300.f, Sun, Distance, MapSize));
    // The marker moved by whole texels: its place inside its texel is the same.
    const Vector2 moved = now - first;
    EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << target.z;
    EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << target.z;
  }
  // A wider lens covers more and needs a bigger map box.
  EXPECT_GT(ShadowFrustum::Radius(CameraAt({0, 0, 0}, 75.f), 0.3f, 300.f, Distance), radius);
}

}  // namespace
