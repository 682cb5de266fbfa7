#pragma once
// Turns a character's animated body into a ragdoll when it dies, throws it (with bounces)
// and tells when a throw has come to rest. The ragdoll bodies are not carried by every
// living runner: while the body is animated the controller is kinematic and its bones frozen
// at no cost, and when it takes over (SwitchKinematic(false), a push or a death force) it
// takes a ragdoll of _ragdollTemplate from RagdollPool at the end of that frame, in the
// body's pose and with its velocity, and hides the animated body. A body hidden or cut by
// then (a splat, a blade) takes none. The run-time bodies below are that ragdoll's.
#include <string>
#include <vector>

#include "characters/ICharacterRagdoll.h"
#include "characters/RagdollBodyPose.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "levels/CameraShakeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

class CharacterBase;
class CharacterRagdollRig;
class CollisionEntity;
class EffectSpawner;

class CharacterRagdollController : public ICharacterRagdoll {
  ENGINE_TYPE(CharacterRagdollController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;

  void SwitchKinematic(bool isKinematic) override;
  void SwitchBonesActivity(bool isActive);
  void AddForce(const engine::Vector3& force) override;
  void Push(float force, int iterations, int pushCount = 1, bool isInverse = false);
  // Throws the body whole: every ragdoll body starts with this velocity, the whole tumbling
  // with the spin about the main body, so it flies one clean arc instead of being dragged by
  // its limbs; each landing before the last throws it again at 1/bounces of that speed.
  void Throw(const engine::Vector3& velocity, const engine::Vector3& spin, int bounces = 1);

  engine::Rigidbody* MainRigidbody() const { return _mainRigidbody.Get(); }
  // The largest z of the head and both feet (of the ragdoll once it has taken over).
  float TopZPosition() const;
  bool IsKinematic() const { return _isKinematic; }
  bool IsFlyFinished() const { return _isFlyFinished; }
  float CurrentPushForce() const { return _currentPushForce; }
  int CurrentPushCounter() const { return _currentPushCounter; }
  CharacterRagdollRig* Ragdoll() const;
  const engine::GameObject* RagdollTemplate() const { return _ragdollTemplate.Get(); }
  // The body as it is now: the ragdoll's when there is one, else the animated bones.
  RagdollBodyPose CurrentPose() const;
  // The body was cut into pieces: it never takes a whole ragdoll again, and a ragdoll it
  // had goes back to the pool.
  void ReplaceByPieces();
  // A cut is under way: no whole ragdoll meanwhile. FallWhole undoes it when the cut failed.
  void AwaitPieces() { _replacedByPieces = true; }
  void FallWhole();

  Event<> OnFinishFly;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeOver();
  void ReleaseRagdoll();
  void ApplyColor();
  engine::Routine PushRoutine();
  void CollisionEntityOnCollisionEnter(const engine::Collision& collision);
  engine::Transform* OnRagdoll(const engine::Transform* point) const;

  // Authored.
  engine::Ref<CharacterBase> _character;
  engine::Vector3 _pushVector{0.f, 1.f, 0.5f};
  engine::Ref<EffectSpawner> _landingEffect;
  CameraShakeInfo _landingShake = CameraShakeInfo::Default();
  std::vector<std::string> _landingSounds;
  float _minImpulseForIteraction = 0.f;
  engine::Ref<engine::Transform> _headPoint;
  engine::Ref<engine::Transform> _leftFootPoint;
  engine::Ref<engine::Transform> _rightFootPoint;
  float _minFlyingVelocity = 4.f;
  // The animated model whose bones the ragdoll copies, the body drawn on it, the moving body
  // and root collider the ragdoll replaces.
  engine::Ref<engine::Transform> _animatedModel;
  engine::Ref<engine::SkinnedMeshRenderer> _bodyRenderer;
  engine::Ref<engine::Rigidbody> _movingRigidbody;
  engine::Ref<engine::Collider> _rootCollider;
  engine::Ref<engine::GameObject> _ragdollTemplate;
  int _ragdollPoolSize = 32;
  bool _returnToPoolAtRest = true;

  // Run time.
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  std::vector<engine::Ref<CollisionEntity>> _collisionEntities;
  engine::Ref<engine::Rigidbody> _mainRigidbody;
  int _currentPushCounter = 0;
  int _currentPushIterations = 0;
  float _pushRicochetMultiplier = 1.f;
  float _currentPushForce = 0.f;
  bool _isFlyFinished = false;
  bool _isPushStarted = false;
  bool _isKinematic = false;
  engine::Vector3 _currentPushVector{0.f};
  // A throw sets the bodies' velocity (times the current push force) instead of pushing.
  bool _isThrow = false;
  engine::Vector3 _throwVelocity{0.f};
  engine::Vector3 _throwSpin{0.f};

  engine::Ref<CharacterRagdollRig> _rig;
  bool _bonesActive = false;
  bool _takeOverPending = false;
  bool _holdForPush = false;
  bool _replacedByPieces = false;
  engine::Vector3 _pendingImpulse{0.f};
  // The body as it was when it died; the ragdoll starts from it.
  RagdollBodyPose _deathPose;
  engine::RoutineHandle _pushRoutine;
  Subscription _killedSubscription;
  Subscription _colorSubscription;
  Subscription _releasedSubscription;
  std::vector<Subscription> _landingSubscriptions;
};
