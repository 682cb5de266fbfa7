/*
 * Holds a box collider's size, repairs negative values and turns it into a world-space shape.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/runtime/Log.h"

namespace engine {

void BoxCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v("size", _size);
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  // Repaired before ShapeChanged() announces the new size.
  ValidateFields();
  ShapeChanged();
}

void BoxCollider::ValidateFields() {
  if (_size.x < 0 || _size.y < 0 || _size.z < 0) {
    Log::Warning("BoxCollider on " + Name() + ": negative size " + math::ToString(_size) + " made positive");
    _size = glm::abs(_size);
  }
}

ColliderShape BoxCollider::WorldShape(const Vector3& lossyScale) const {
  ColliderShape shape;
  shape.type = ColliderShape::Type::Box;
  // Mirrored scales count as positive: size 2 at scale -3 gives half extent 3.
  shape.halfExtents = glm::abs(_size * lossyScale) * 0.5f;
  return shape;
}

}  // namespace engine
