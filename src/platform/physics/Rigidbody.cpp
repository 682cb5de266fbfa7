/*
 * Holds a body's settings and turns calls on it into operations on the Bullet body in its world
 * entry. Setters check their input and store it; those for mass, gravity, kinematic mode,
 * constraints, collision detection and inertia also tell PhysicsWorld that the body changed. Force
 * calls go through Entry(), which gets pending changes built before the body is touched, while
 * velocity and pose calls use the current _entry directly. Without an entry, velocities live in
 * the component's own fields and the pose in the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ScenePhysics.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {

using physics_detail::BodyEntry;
using physics_detail::FromBullet;
using physics_detail::Pose;
using physics_detail::ToBullet;

namespace {

// Per-axis multiplier, 0 for a frozen axis and 1 for a free one. With only FreezePositionY set it
// is (1, 0, 1), so a velocity of (3, 4, 5) becomes (3, 0, 5).
Vector3 LinearFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return {HasAll(c, C::FreezePositionX) ? 0.f : 1.f, HasAll(c, C::FreezePositionY) ? 0.f : 1.f,
          HasAll(c, C::FreezePositionZ) ? 0.f : 1.f};
}

Vector3 AngularFactor(RigidbodyConstraints c) {
  using C = RigidbodyConstraints;
  return {HasAll(c, C::FreezeRotationX) ? 0.f : 1.f, HasAll(c, C::FreezeRotationY) ? 0.f : 1.f,
          HasAll(c, C::FreezeRotationZ) ? 0.f : 1.f};
}

}  // namespace

Rigidbody::~Rigidbody() {
  // Still being registered means no detach has happened yet; the scene's list would otherwise keep
  // a pointer to a destroyed component.
  if (_registeredIn) PhysicsWorld::Detach(this, PhysicsWorld::Removal::Silent);
}

// Values written through the visitor bypass the setters' checks, which is why OnEnable validates
// the fields again. Velocities, the inertia override and the collision detection flag are not
// visited.
void Rigidbody::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("mass", _mass);
  v("drag", _drag);
  v("angularDrag", _angularDrag);
  v("useGravity", _useGravity);
  v("isKinematic", _isKinematic);
  v("constraints", _constraints);
  v("maxDepenetrationVelocity", _maxDepenetrationVelocity);
}

void Rigidbody::OnEnable() {
  // Runs before attaching so that the world starts from usable numbers.
  Validate();
  PhysicsWorld::Attach(this);
}

void Rigidbody::OnDisable() { PhysicsWorld::Detach(this, PhysicsWorld::Removal::Disabled); }

// Returns null for a body outside a world, so callers must check. The warning appears only when
// the body is registered with a scene that has no world, and the flag keeps repeated force calls
// from flooding the log; a disabled body gets null quietly.
BodyEntry* Rigidbody::Entry() const {
  BodyEntry* entry = PhysicsWorld::Ready(this);
  if (!entry && !_warnedNoWorld && _registeredIn && !_registeredIn->World()) {
    const_cast<Rigidbody*>(this)->_warnedNoWorld = true;
    Log::Warning("Rigidbody on " + Name() + ": no physics world is running for its scene; forces have no effect");
  }
  return entry;
}

void Rigidbody::Validate() {
  // The negated comparison also catches NaN, for which every ordering test is false; isfinite then
  // catches infinity. Unlike the setters, which keep the old value, this replaces a bad one, so a
  // mass of 0 or -2 becomes 1.
  if (!(_mass > 0) || !std::isfinite(_mass)) {
    Log::Warning("Rigidbody on " + Name() + ": mass " + std::to_string(_mass) + " is not positive; using 1");
    _mass = 1.f;
  }
  if (!(_drag >= 0) || !std::isfinite(_drag)) {
    Log::Warning("Rigidbody on " + Name() + ": drag " + std::to_string(_drag) + " is negative; using 0");
    _drag = 0;
  }
  if (!(_angularDrag >= 0) || !std::isfinite(_angularDrag)) {
    Log::Warning("Rigidbody on " + Name() + ": angular drag " + std::to_string(_angularDrag) + " is negative; using 0");
    _angularDrag = 0;
  }
  // No isfinite test here: infinity passes as a limit that never applies, while NaN and negative
  // values are replaced.
  if (!(_maxDepenetrationVelocity >= 0)) {
    Log::Warning("Rigidbody on " + Name() + ": max depenetration velocity " +
                 std::to_string(_maxDepenetrationVelocity) + " is negative; no limit");
    _maxDepenetrationVelocity = UnlimitedDepenetration;
  }
}

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody on " + Name() + ": mass " + std::to_string(mass) + " is not positive; ignored");
    return;
  }
  _mass = mass;
  PhysicsWorld::Changed(this);
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Warning("Rigidbody on " + Name() + ": drag " + std::to_string(drag) + " is negative; ignored");
    return;
  }
  _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Warning("Rigidbody on " + Name() + ": angular drag " + std::to_string(drag) + " is negative; ignored");
    return;
  }
  _angularDrag = drag;
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  PhysicsWorld::Changed(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not reach the lines below, which would clear the stored
  // velocities.
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  _velocity = _angularVelocity = Vector3(0);
  PhysicsWorld::Changed(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  // Drops any bits outside the six freeze flags.
  _constraints = constraints & RigidbodyConstraints::FreezeAll;
  PhysicsWorld::Changed(this);
}

void Rigidbody::SetMaxDepenetrationVelocity(float speed) {
  if (!(speed >= 0)) {
    Log::Warning("Rigidbody on " + Name() + ": max depenetration velocity " + std::to_string(speed) +
                 " is negative; ignored");
    return;
  }
  _maxDepenetrationVelocity = speed;
}

void Rigidbody::SetDetectCollisions(bool detect) {
  _detectCollisions = detect;
  PhysicsWorld::Changed(this);
}

Vector3 Rigidbody::Velocity() const { return _entry ? FromBullet(_entry->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!math::IsFinite(velocity)) {
    Log::Warning("Rigidbody on " + Name() + ": velocity " + math::ToString(velocity) + " is not finite; ignored");
    return;
  }
  // Stored before the entry check, so Velocity() returns it even while there is no body. Frozen
  // axes are zeroed here because Bullet's setLinearVelocity does not apply the linear factor.
  _velocity = velocity * LinearFactor(_constraints);
  if (!_entry || _isKinematic) return;
  _entry->body->setLinearVelocity(ToBullet(_velocity));
  // A sleeping body is not moved by the step, so a new motion has to wake it; setting zero leaves
  // a resting body asleep.
  if (_velocity != Vector3(0)) _entry->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return _entry ? FromBullet(_entry->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!math::IsFinite(velocity)) {
    Log::Warning("Rigidbody on " + Name() + ": angular velocity " + math::ToString(velocity) +
                 " is not finite; ignored");
    return;
  }
  _angularVelocity = velocity * AngularFactor(_constraints);
  if (!_entry || _isKinematic) return;
  _entry->body->setAngularVelocity(ToBullet(_angularVelocity));
  if (_angularVelocity != Vector3(0)) _entry->body->activate(true);
}

// Linear velocity plus spin cross offset: a spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
// Despite its name, getVelocityInLocalPoint takes an offset from the centre of mass in world axes.
// Without an entry the transform's position stands in for that centre.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (!_entry) return _velocity + glm::cross(_angularVelocity, worldPoint - transform()->Position());
  btRigidBody* body = _entry->body;
  return FromBullet(body->getVelocityInLocalPoint(ToBullet(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!math::IsFinite(force)) {
    Log::Warning("Rigidbody on " + Name() + ": force " + math::ToString(force) + " is not finite; ignored");
    return;
  }
  BodyEntry* e = Entry();
  if (!e || _isKinematic) return;
  btRigidBody* body = e->body;
  btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass cancels Bullet's division by it: an acceleration of 3 on a mass of 4
      // becomes a force of 12, which gives 3 again.
      body->applyCentralForce(f * e->applied.mass);
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Written straight to the velocity, so mass plays no part. The linear factor is applied by
      // hand, as the applyCentral calls do it themselves but setLinearVelocity does not.
      body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  if (!math::IsFinite(force) || !math::IsFinite(worldPosition)) {
    Log::Warning("Rigidbody on " + Name() + ": force " + math::ToString(force) + " at " +
                 math::ToString(worldPosition) + " is not finite; ignored");
    return;
  }
  BodyEntry* e = Entry();
  if (!e || _isKinematic) return;
  btRigidBody* body = e->body;
  btVector3 f = ToBullet(force);
  // Bullet expects the offset from the centre of mass in world axes, not a world point; the longer
  // the arm, the more spin the same force gives.
  btVector3 arm = ToBullet(worldPosition) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      body->applyForce(f * e->applied.mass, arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // An impulse scaled by mass changes the centre's velocity by exactly f: for mass 2 and f of
      // 3, the impulse is 6 and the change 3. The arm still adds spin according to the inertia.
      body->applyImpulse(f * e->applied.mass, arm);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!math::IsFinite(torque)) {
    Log::Warning("Rigidbody on " + Name() + ": torque " + math::ToString(torque) + " is not finite; ignored");
    return;
  }
  BodyEntry* e = Entry();
  if (!e || _isKinematic) return;
  btRigidBody* body = e->body;
  btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Applied in the step, where its length is known.
      e->pendingAngularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Bypasses the inertia; the angular factor has to be applied here to keep frozen rotation
      // axes still.
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!math::IsFinite(position)) {
    Log::Warning("Rigidbody on " + Name() + ": position " + math::ToString(position) + " is not finite; ignored");
    return;
  }
  // With an entry only a target is recorded, so the pose does not change during this call and a
  // later call replaces the target. Without one the transform moves at once.
  if (_entry) _entry->movePosition = position;
  else transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  // glm turns a zero quaternion into identity, so that input is accepted; NaN or infinite
  // components come out as NaN and are refused below.
  Quaternion q = glm::normalize(rotation);
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
    Log::Warning("Rigidbody on " + Name() + ": rotation is not a rotation; ignored");
    return;
  }
  if (_entry) _entry->moveRotation = q;
  else transform()->SetRotation(q);
}

Vector3 Rigidbody::Position() const {
  if (!_entry || !_entry->inWorld) return transform()->Position();
  // Bullet's transform sits at the centre of mass, equal to the object's pose times principal, so
  // the inverse leads back to the object. With principal offset (0, 1, 0) and no rotation, a body
  // at (0, 5, 0) gives (0, 4, 0).
  return (FromBullet(_entry->body->getWorldTransform()) * physics_detail::Inverse(_entry->principal)).position;
}

Quaternion Rigidbody::Rotation() const {
  if (!_entry || !_entry->inWorld) return transform()->Rotation();
  return (FromBullet(_entry->body->getWorldTransform()) * physics_detail::Inverse(_entry->principal)).rotation;
}

void Rigidbody::SetPosition(const Vector3& position) {
  if (!math::IsFinite(position)) {
    Log::Warning("Rigidbody on " + Name() + ": position " + math::ToString(position) + " is not finite; ignored");
    return;
  }
  // Takes the simulated rotation when the body is in the world, which may differ from the
  // transform's.
  Pose pose{position, Rotation()};
  transform()->SetPositionAndRotation(pose.position, pose.rotation);
  if (!_entry || !_entry->inWorld) return;
  _entry->body->setCenterOfMassTransform(ToBullet(pose * _entry->principal));
  _entry->body->activate(true);
  // Transform, body and lastPose must agree after a teleport. The velocities are left as they
  // were.
  _entry->lastPose = pose;
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  // Holding the object's position turns it about its own origin, so an offset centre of mass
  // swings to a new place.
  Pose pose{Position(), glm::normalize(rotation)};
  transform()->SetPositionAndRotation(pose.position, pose.rotation);
  if (!_entry || !_entry->inWorld) return;
  _entry->body->setCenterOfMassTransform(ToBullet(pose * _entry->principal));
  _entry->body->activate(true);
  _entry->lastPose = pose;
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  // Uses Ready rather than Entry(), so asking for the centre gets pending changes built but does
  // not warn about a missing world.
  BodyEntry* e = PhysicsWorld::Ready(this);
  return e ? FromBullet(e->body->getCenterOfMassPosition()) : transform()->Position();
}

Vector3 Rigidbody::InertiaTensor() const {
  if (_inertiaOverride) return *_inertiaOverride;
  BodyEntry* e = PhysicsWorld::Ready(this);
  // Without an entry this is the inertia of a solid unit cube, mass / 6 on each axis: 0.5 for a
  // mass of 3.
  return e ? e->inertiaPerMass * _mass : Vector3(_mass / 6.f);
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
  if (!math::IsFinite(inertia) || !(inertia.x > 0) || !(inertia.y > 0) || !(inertia.z > 0)) {
    Log::Warning("Rigidbody on " + Name() + ": inertia tensor " + math::ToString(inertia) + " is not positive; ignored");
    return;
  }
  // Stays in force through later mass changes until ResetInertiaTensor.
  _inertiaOverride = inertia;
  PhysicsWorld::Changed(this);
}

void Rigidbody::ResetInertiaTensor() {
  _inertiaOverride.reset();
  PhysicsWorld::Changed(this);
}

void Rigidbody::Sleep() {
  BodyEntry* e = Entry();
  if (!e || _isKinematic) return;
  // Both velocities are cleared first, or the body would resume its old motion on waking.
  e->body->setLinearVelocity(btVector3(0, 0, 0));
  e->body->setAngularVelocity(btVector3(0, 0, 0));
  e->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (BodyEntry* e = Entry()) e->body->activate(true);
}

// A body without an entry counts as awake.
bool Rigidbody::IsSleeping() const { return _entry && _entry->body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
