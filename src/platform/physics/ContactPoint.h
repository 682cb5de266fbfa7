#pragma once
// One point of contact between two solid colliders, as seen from one of them.
#include "platform/math/Math.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  // Points away from the other collider, towards this one (the way this one is pushed).
  Vector3 normal{0, 0, 0};
  // Negative while the shapes overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
