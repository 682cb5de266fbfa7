#pragma once
// The simulation of one live scene, as an engine system: the front end creates one for its
// scene and adds it to the Engine. Every fixed step it runs one Bullet step of exactly the engine's fixed step length (so a
// changed Time::FixedDeltaTime is followed at once), after the behaviours' FixedUpdate:
//   1. colliders, rigidbodies and joints added, changed, re-parented or re-layered since
//      the last step are brought in;
//   2. static colliders, triggers and kinematic bodies take their pose from their transforms,
//      dynamic bodies whose transform was moved by game code are teleported there;
//   3. the step runs; dynamic bodies write their pose to their transforms;
//   4. trigger and collision enter/exit events go out.
// Each scene has at most one world (a second one for the same scene logs an error and stays
// idle); worlds of different scenes step side by side without touching each other. The
// colliders, rigidbodies and joints of a scene's objects go to that scene's world, and those
// enabled before the world exists join it when it is created. A world whose scene is
// destroyed first drops everything of it silently and steps on empty.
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
class Scene;
class ScenePhysics;
namespace physics_detail {
struct BodyEntry;
}

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  // The world of the active scene.
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the scene, or null when it has none.
  static PhysicsWorld* Of(const Scene& scene);
  // The world of the active scene: what Physics' queries ask.
  static PhysicsWorld* Current();
  // The scene it simulates; null once that scene is gone.
  Scene* GetScene() const;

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
  friend class ScenePhysics;

  explicit PhysicsWorld(Scene* scene);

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
  // The scene is going: everything of it leaves the simulation without a word.
  void Orphan();

  struct Impl;
  // The one shape of every component's hooks: it joins its scene's list (and that scene's
  // world, when there is one) or leaves it; Unregister gives the scene back when the
  // component had an entry in the world to remove.
  template <class T>
  static void Register(T* component, std::vector<T*> ScenePhysics::*list, void (Impl::*add)(T*));
  template <class T>
  static ScenePhysics* Unregister(T* component, std::vector<T*> ScenePhysics::*list);
  std::unique_ptr<Impl> _impl;
  ScenePhysics* _scenePhysics = nullptr;
};

}  // namespace engine
