#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
  // Only reached registered when the scene is torn down without hooks: leave quietly.
  if (_registeredIn) PhysicsWorld::Detach(this, PhysicsWorld::Removal::Silent);
}

void Collider::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("isTrigger", _isTrigger);
  v("center", _center);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

int Collider::Layer() const { return gameObject() ? gameObject()->Layer() : 0; }

Rigidbody* Collider::AttachedRigidbody() const {
  if (Rigidbody* body = PhysicsWorld::AttachedBody(this)) return body;
  for (Transform* t = transform(); t; t = t->Parent())
    for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>())
      if (body->IsActiveAndEnabled()) return body;
  return nullptr;
}

Vector3 Collider::WorldCenter() const { return transform() ? transform()->TransformPoint(_center) : _center; }

Bounds Collider::WorldBounds() const {
  const Transform* t = transform();
  const ColliderShape shape = WorldShape(t ? t->LossyScale() : Vector3(1.f));
  // Half sizes along the shape's own axes, then the box around them once rotated.
  Vector3 half = shape.halfExtents;
  if (shape.type == ColliderShape::Type::Sphere) half = Vector3(shape.radius);
  if (shape.type == ColliderShape::Type::Capsule) {
    half = Vector3(shape.radius);
    const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
    half[axis] = shape.height * 0.5f;
  }
  const glm::mat3 rotation = glm::mat3_cast(t ? t->Rotation() : glm::identity<Quaternion>());
  Vector3 extents(0.f);
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(rotation[axis]) * half[axis];
  Bounds bounds;
  bounds.center = WorldCenter();
  bounds.extents = extents;
  return bounds;
}

void Collider::OnEnable() {
  ValidateFields();
  PhysicsWorld::Attach(this);
}

void Collider::OnDisable() {
  // OnDisable while still enabled on an active object means the collider or its object is
  // being destroyed: its own side gets no exit events then.
  bool destroying = Enabled() && gameObject()->ActiveInHierarchy();
  PhysicsWorld::Detach(this, destroying ? PhysicsWorld::Removal::Destroyed : PhysicsWorld::Removal::Disabled);
}

void Collider::ShapeChanged() {
  if (_registeredIn) PhysicsWorld::Changed(this);
}

}  // namespace engine
