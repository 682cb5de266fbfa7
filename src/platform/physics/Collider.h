#pragma once
// Base of the shapes that take part in physics. A collider belongs to the nearest enabled
// Rigidbody on its object or a parent (its attached rigidbody); without one it is static.
// Several colliders of one rigidbody, children's included, form one compound body. The
// object's world scale applies to the shape, its layer decides what it meets (see
// LayerCollisionMatrix). A trigger reports overlaps (OnTriggerEnter/Exit) instead of
// colliding; a pair only reports when at least one side has a rigidbody (kinematic counts).
// Enabling, disabling or deactivating adds it to or removes it from the simulation.
#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class Rigidbody;
class ScenePhysics;
namespace physics_detail {
struct ColliderEntry;
}

class Collider : public Behaviour {
  ENGINE_TYPE(Collider)

 public:
  ~Collider() override;
  void Reflect(Visitor& v) override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's local space (scaled with it).
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);

  // The object's physics layer.
  int Layer() const;
  // The rigidbody the collider moves with; null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // World position of the shape's centre.
  Vector3 WorldCenter() const;
  // The axis-aligned world box around the shape, whether or not the collider is enabled.
  Bounds WorldBounds() const;

  // The shape in world units for an object of this world scale.
  virtual ColliderShape WorldShape(const Vector3& lossyScale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Authored values that make no sense are reported and replaced before the collider joins.
  virtual void ValidateFields() {}
  // Shape fields call this so the change shows before the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ScenePhysics;
  bool _isTrigger = false;
  Vector3 _center{0, 0, 0};
  ScenePhysics* _registeredIn = nullptr;  // the scene physics it is registered with
  physics_detail::ColliderEntry* _entry = nullptr;  // owned by the physics world
};

}  // namespace engine
