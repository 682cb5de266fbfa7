#pragma once
// The simulation, as an engine system: the front end creates one and adds it to the Engine.
// Every fixed step it runs one Bullet step of exactly the engine's fixed step length (so a
// changed Time::FixedDeltaTime is followed at once), after the behaviours' FixedUpdate:
//   1. colliders, rigidbodies and joints added, changed, re-parented or re-layered since
//      the last step are brought in;
//   2. static colliders, triggers and kinematic bodies take their pose from their transforms,
//      dynamic bodies whose transform was moved by game code are teleported there;
//   3. the step runs; dynamic bodies write their pose to their transforms;
//   4. trigger and collision enter/exit events go out.
// Only one world runs at a time (Current()); a second one logs an error and stays idle.
// Components enabled before the world exists join it when it is created.
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Engine.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
namespace physics_detail {
struct BodyEntry;
}

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current();

  void FixedStep(float step) override;
  // One step of the given length, outside the engine's loop.
  void Simulate(float step);
  // Steps 1 and 2 above, without stepping.
  void SyncTransforms();

  // The queries behind Physics::Raycast and friends; hit may be null.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit, int layerMask,
               QueryTriggerInteraction query);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask, QueryTriggerInteraction query);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  RaycastHit& hit, int layerMask, QueryTriggerInteraction query);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction query);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                    int layerMask, QueryTriggerInteraction query);

  // Counts, for tests and measurements.
  int StepCount() const;
  float LastStepLength() const;
  int BodyCount() const;
  int ColliderCount() const;
  int JointCount() const;
  // Collider pairs currently touching (triggers and solids).
  size_t TouchingPairCount() const;
  bool AreTouching(const Collider* a, const Collider* b) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;

  enum class Removal { Silent, Destroyed, Disabled };
  static void Attach(Collider* collider);
  static void Detach(Collider* collider, Removal removal);
  static void Changed(Collider* collider);
  static Rigidbody* AttachedBody(const Collider* collider);
  static void Attach(Rigidbody* body);
  static void Detach(Rigidbody* body, Removal removal);
  static void Changed(Rigidbody* body);
  // The body's entry with everything pending built; null outside a world.
  static physics_detail::BodyEntry* Ready(const Rigidbody* body);
  static void Attach(Joint* joint);
  static void Detach(Joint* joint);
  static void Changed(Joint* joint, bool frame);
  static bool JointActive(const Joint* joint);

  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
