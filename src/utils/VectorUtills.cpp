/*
 * Small helpers for vectors and for single components of a transform. The vector functions return
 * new values and leave the caller's untouched, while the rotation and position setters change the
 * transform they are given. Those setters share two local helpers that read the whole vector,
 * replace one component and write it back. Axis flags choose which components are compared or
 * kept.
 */
#include "utils/VectorUtills.h"

#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/scene/Transform.h"

using engine::Vector2;
using engine::Vector3;

Vector3 VectorUtills::ToVector3(const Vector2& v2) { return {v2.x, v2.y, 0.f}; }

Vector2 VectorUtills::SetX(Vector2 source, float value) {
  source.x = value;
  return source;
}
Vector2 VectorUtills::SetY(Vector2 source, float value) {
  source.y = value;
  return source;
}
Vector3 VectorUtills::SetX(Vector3 source, float value) {
  source.x = value;
  return source;
}
Vector3 VectorUtills::SetY(Vector3 source, float value) {
  source.y = value;
  return source;
}
Vector3 VectorUtills::SetZ(Vector3 source, float value) {
  source.z = value;
  return source;
}

bool VectorUtills::IsEquals(const Vector3& vector1, const Vector3& vector2, float accuracy) {
  return IsEquals(vector1, vector2, VectorAxis::All, accuracy);
}

bool VectorUtills::IsEquals(const Vector3& vector1, const Vector3& vector2, VectorAxis axis, float accuracy) {
  // In component order, so that axes[i] is the flag for vector[i]. All is -1, which has every bit
  // set and so passes each test; X | Z is 5, which skips y.
  const VectorAxis axes[3] = {VectorAxis::X, VectorAxis::Y, VectorAxis::Z};
  for (int i = 0; i < 3; ++i) {
    if (!HasAxis(axis, axes[i])) continue;
    // Negated so that a NaN difference counts as unequal. As the comparison is strict, an accuracy
    // of 0 makes even identical components unequal.
    if (!(std::fabs(vector1[i] - vector2[i]) < accuracy)) return false;
  }
  // Also reached when no axis is flagged, so an empty selection counts as equal.
  return true;
}

// (2, 0, -4) gives (0.5, 0, -0.25), with one warning for each zero component.
Vector3 VectorUtills::Invert(const Vector3& vec) {
  Vector3 result;
  for (int i = 0; i < 3; ++i) {
    // Negative zero compares equal to 0 and is caught here too.
    if (vec[i] == 0.f) {
      // An infinite component would poison every position it later scales.
      engine::Log::Warning("VectorUtills.Invert: zero component has no inverse, 0 used");
      result[i] = 0.f;
    } else {
      result[i] = 1.f / vec[i];
    }
  }
  return result;
}

// The vector is taken by value, so the caller's is unchanged: (3, 4, 5) with X | Z gives (3, 0,
// 5).
Vector3 VectorUtills::CorrectAxis(Vector3 vector, VectorAxis axis) {
  if (!HasAxis(axis, VectorAxis::X)) vector.x = 0.f;
  if (!HasAxis(axis, VectorAxis::Y)) vector.y = 0.f;
  if (!HasAxis(axis, VectorAxis::Z)) vector.z = 0.f;
  return vector;
}

namespace {
// A null transform is reported and left alone.
bool CheckTransform(const engine::Transform* transform, const char* operation) {
  if (transform) return true;
  engine::Log::Warning(std::string("VectorUtills.") + operation + ": no transform");
  return false;
}

// axis is the component's index, 0 to 2 for x to z, and is not checked. operation is the public
// method's name, used in the warning for a null transform.
void SetLocalEulerComponent(engine::Transform* transform, int axis, float value, const char* operation) {
  if (!CheckTransform(transform, operation)) return;
  Vector3 euler = transform->LocalEulerAngles();
  euler[axis] = value;
  transform->SetLocalEulerAngles(euler);
}

// Works in the parent's space, so the same value can mean a different world position under another
// parent.
void SetLocalPositionComponent(engine::Transform* transform, int axis, float value, const char* operation) {
  if (!CheckTransform(transform, operation)) return;
  Vector3 position = transform->LocalPosition();
  position[axis] = value;
  transform->SetLocalPosition(position);
}
}  // namespace

void VectorUtills::SetXRotation(engine::Transform* transform, float value) {
  SetLocalEulerComponent(transform, 0, value, "SetXRotation");
}
void VectorUtills::SetYRotation(engine::Transform* transform, float value) {
  SetLocalEulerComponent(transform, 1, value, "SetYRotation");
}
void VectorUtills::SetZRotation(engine::Transform* transform, float value) {
  SetLocalEulerComponent(transform, 2, value, "SetZRotation");
}
void VectorUtills::SetXPosition(engine::Transform* transform, float value) {
  SetLocalPositionComponent(transform, 0, value, "SetXPosition");
}
void VectorUtills::SetYPosition(engine::Transform* transform, float value) {
  SetLocalPositionComponent(transform, 1, value, "SetYPosition");
}
void VectorUtills::SetZPosition(engine::Transform* transform, float value) {
  SetLocalPositionComponent(transform, 2, value, "SetZPosition");
}
