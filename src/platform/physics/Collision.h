#pragma once
// What OnCollisionEnter and OnCollisionExit receive: the other side of a solid contact.
// The pointers are valid for the duration of the call only.
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its rigidbody, null for a static collider
  GameObject* gameObject = nullptr;  // the other collider's object
  // Velocity of the other side as seen from this one, taken before the step's solve.
  Vector3 relativeVelocity{0, 0, 0};
  // Total impulse the solver applied to this side during the step (zero on exit).
  Vector3 impulse{0, 0, 0};
  // Empty on exit.
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
