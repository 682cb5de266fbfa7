/*
 * Stores a capsule's radius, height and axis, and derives its world-space shape from the object's
 * scale. The setters store first, then repair bad values, and only then report the change through
 * ShapeChanged().
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {

void CapsuleCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v("radius", _radius);
  v("height", _height);
  reflection::Axis(v, "direction", _direction);
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ValidateFields();
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ValidateFields();
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  _direction = direction;
  ValidateFields();
  ShapeChanged();
}

void CapsuleCollider::ValidateFields() {
  if (_radius < 0) {
    Log::Warning("CapsuleCollider on " + Name() + ": negative radius " + std::to_string(_radius) + " made positive");
    _radius = -_radius;
  }
  if (_height < 0) {
    Log::Warning("CapsuleCollider on " + Name() + ": negative height " + std::to_string(_height) + " made positive");
    _height = -_height;
  }
  if (_direction < 0 || _direction > 2) {
    Log::Warning("CapsuleCollider on " + Name() + ": direction " + std::to_string(_direction) +
                 " is not 0, 1 or 2; using 1 (y)");
    _direction = 1;
  }
}

ColliderShape CapsuleCollider::WorldShape(const Vector3& lossyScale) const {
  Vector3 s = glm::abs(lossyScale);
  // Falls back to y like ValidateFields(), so a bad direction cannot index outside the vector.
  int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
  float along = s[axis];
  // The modulo picks the other two axes: for z (2) they are 0 and 1.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  ColliderShape shape;
  shape.type = ColliderShape::Type::Capsule;
  shape.direction = axis;
  shape.radius = std::fabs(_radius) * across;
  // Radius 0.5 and height 2 along y at scale (1, 1, 3) give radius 1.5 and height max(2, 3) = 3, a
  // sphere.
  shape.height = std::max(std::fabs(_height) * along, 2.f * shape.radius);
  return shape;
}

}  // namespace engine
