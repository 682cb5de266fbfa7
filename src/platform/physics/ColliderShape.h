#pragma once
// A collider's shape in world units, free of any physics library: what the world builds
// its collision shapes from, and how it notices that a shape changed.
#include "platform/math/Math.h"

namespace engine {

struct ColliderShape {
  enum class Type { Box, Sphere, Capsule };

  Type type = Type::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere and capsule
  float height = 2.f;                     // capsule, end to end (never less than 2 * radius)
  int direction = 1;                      // capsule axis: 0 = x, 1 = y, 2 = z

  bool operator==(const ColliderShape&) const = default;

  // Used to share a rigidbody's mass between its colliders.
  float Volume() const;
};

}  // namespace engine
