#pragma once
// A prop that shatters into physics fragments: hit hard enough, entered (when its own
// collider is a trigger), or tapped when allowed. At the break the whole (its child
// "object") goes, the authored fragments appear in its place with its velocity and a random
// push, lose their colliders, may freeze, and are cleared away after a while. Contacts count
// only once the start delays (seconds and frames) have both passed.
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/HapticImpactType.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace BreakableObjects {

class BreakableObject : public engine::Behaviour {
  ENGINE_TYPE(BreakableObject)

 public:
  void Reflect(engine::Visitor& v) override;

  // The break request; raises OnBreak every time.
  void TriggerBreak();
  void AddForce(float force, int startIndex = 0);
  static void AddForce(engine::Rigidbody* body, float force);
  static void AddForce(engine::Rigidbody* body, const engine::Vector3& force, const engine::Vector3& torque);
  void SwitchRigidbodyKinematic(bool isActive, int startIndex = 0);
  static void SwitchRigidbodyKinematic(engine::Rigidbody* body, bool isActive);

  const std::vector<engine::Rigidbody*> FragmentsRigidbodies() const;
  bool IsBroken() const { return broken; }
  bool CanCollision() const { return canCollision; }
  engine::Transform* Fragments() const { return frags.Get(); }

  Event<> OnBreak;

 protected:
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine BreakRoutine(engine::Vector3 velocity);

  engine::Ref<engine::Transform> fragments;
  float waitForRemoveCollider = 1.f;
  float waitForRemoveRigid = 10.f;
  float waitForDestroy = 2.f;
  float explosiveForce = 350.f;
  float durability = 5.f;
  engine::Ref<engine::ParticleSystem> breakParticles;
  bool mouseClickDestroy = false;
  std::vector<std::string> breakSounds;
  HapticImpactType breakImpact = HapticImpactType::None;
  int ignoredCollisionLayers = 0;
  int ignoredTriggerLayers = 0;
  float ignoreCollisionStartDelay = -1.f;
  int ignoreCollisionStartFrames = -1;

  engine::Ref<engine::Transform> fragmentd;
  bool broken = false;
  bool canCollision = false;
  engine::Ref<engine::Transform> frags;
  engine::Ref<engine::Collider> breakableCollider;
  std::vector<engine::Ref<engine::Rigidbody>> fragmentsRigidbodies;
};

}  // namespace BreakableObjects
