#pragma once
// A body the physics world moves. Its colliders are the enabled colliders on its object and
// on children that have no rigidbody of their own; its centre of mass and inertia come from
// them (mass shared by volume). Dynamic bodies are moved by the world, which writes their
// pose to the transform after each step; a transform moved by game code teleports the body.
// A kinematic body follows its transform (or MovePosition/MoveRotation) and pushes dynamic
// bodies with the velocity of that motion; Rigidbody::SetPosition/SetRotation teleport it.
// While this component is disabled the object behaves as if it had none.
// Velocities are in world units per second and radians per second.
#include <optional>

#include "platform/math/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class ScenePhysics;
namespace physics_detail {
struct BodyEntry;
}

class Rigidbody final : public Behaviour {
  ENGINE_TYPE(Rigidbody)

 public:
  // What maxDepenetrationVelocity starts at: no limit.
  static constexpr float UnlimitedDepenetration = 1e32f;

  ~Rigidbody() override;
  void Reflect(Visitor& v) override;

  float Mass() const { return _mass; }
  // Zero, negative and non-finite masses are reported and ignored.
  void SetMass(float mass);
  // Linear damping: each step the velocity is divided by (1 + drag * dt).
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return _isKinematic; }
  // Switching clears the velocities.
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Upper bound of the speed at which contacts push this body out of an overlap. The world
  // caps, per contact and before the solver runs, the error-reduction factor Bullet uses
  // for that contact so that penetration * erp / step never exceeds it; the reported
  // separation is left as it is. It covers both Bullet's velocity correction and its split
  // (position-only) push.
  float MaxDepenetrationVelocity() const { return _maxDepenetrationVelocity; }
  void SetMaxDepenetrationVelocity(float speed);
  // Off: the body still moves but meets nothing (no contacts, no triggers).
  bool DetectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // Velocity of a world point moving with the body.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Ignored on kinematic bodies and while the body is not in a physics world.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
  // Torque in world axes.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // Where the body goes in the next step: a kinematic body moves there (with the matching
  // velocity), a dynamic one is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  // The pose of the object as the simulation has it.
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Teleport: body and transform at once, velocities kept.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  Vector3 WorldCenterOfMass() const;

  // Principal moments of inertia; computed from the colliders until set.
  Vector3 InertiaTensor() const;
  void SetInertiaTensor(const Vector3& inertia);
  // Back to the value computed from the colliders.
  void ResetInertiaTensor();

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ScenePhysics;
  physics_detail::BodyEntry* Entry() const;
  void Validate();

  float _mass = 1.f;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  float _maxDepenetrationVelocity = UnlimitedDepenetration;
  bool _detectCollisions = true;
  std::optional<Vector3> _inertiaOverride;
  // Kept while the body is not in a world, given to it when it joins.
  Vector3 _velocity{0, 0, 0};
  Vector3 _angularVelocity{0, 0, 0};
  ScenePhysics* _registeredIn = nullptr;  // the scene physics it is registered with
  bool _warnedNoWorld = false;
  physics_detail::BodyEntry* _entry = nullptr;  // owned by the physics world
};

}  // namespace engine
