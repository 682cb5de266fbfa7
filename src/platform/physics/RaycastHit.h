#pragma once
// The result of a ray or sphere cast.
#include "platform/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, if any
  Transform* transform = nullptr;  // the collider's transform
};

}  // namespace engine
