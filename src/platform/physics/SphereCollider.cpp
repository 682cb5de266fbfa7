/*
 * Keeps a sphere's radius non-negative and scales it into the shape used in the world.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {

void SphereCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v("radius", _radius);
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  // Runs before ShapeChanged so that the change is announced with the corrected radius.
  ValidateFields();
  ShapeChanged();
}

void SphereCollider::ValidateFields() {
  if (_radius < 0) {
    Log::Warning("SphereCollider on " + Name() + ": negative radius " + std::to_string(_radius) + " made positive");
    _radius = -_radius;
  }
}

ColliderShape SphereCollider::WorldShape(const Vector3& lossyScale) const {
  Vector3 s = glm::abs(lossyScale);
  ColliderShape shape;
  shape.type = ColliderShape::Type::Sphere;
  // Radius 0.5 under scale (1, -3, 2) gives 1.5: mirrored axes count by their size.
  shape.radius = std::fabs(_radius) * std::max({s.x, s.y, s.z});
  return shape;
}

}  // namespace engine
