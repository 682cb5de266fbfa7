#pragma once
// Moves one character's rigid body: by velocity orders from the crowd, or along a path
// with a tween (jumps, slides, finish walks). Keeps the character on the track (x within
// the track's half-width), makes neutral characters kinematic and feeds the run speed to
// the animator.
#include <functional>
#include <limits>
#include <vector>

#include "characters/CharacterTeam.h"
#include "characters/MoveInfo.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "core/IFullInititable.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class CharacterBase;

class CharacterMovingController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CharacterMovingController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;

  // Ignored while the body is kinematic or a path tween runs.
  void Move(const MoveInfo& moveInfo);
  // Velocity zero at once, and held there on every physics step until the next order.
  void Stop();
  // A continuous force; also releases the hold of Stop().
  virtual void AddForce(const engine::Vector3& force);

  // Moves the character from where it is through the points (straight segments, constant
  // speed along the whole path) in `duration` seconds; the curve, when given, replaces the
  // ease. Crowd orders are ignored until it ends; then the character stands with speed 0
  // and identity local rotation of its rotation child, and the callback runs.
  engine::Tween MovePath(const std::vector<engine::Vector3>& path, float duration,
                         std::function<void()> callback = {}, float speed = 1.f,
                         engine::Ease ease = engine::Ease::Linear, bool shouldLook = true,
                         const engine::AnimationCurve* curve = nullptr);

  // Off: stopped, main collider disabled, body kinematic. On: collider enabled, body dynamic.
  void SwitchActivity(bool isActive);
  // Neutral characters are kinematic, everyone else dynamic.
  void ApplyTeam(CharacterTeam team);

  // The track's half-width. Initialize takes it from the current level; until a level
  // gives one the character is not held on a track.
  float MaxSideOffset() const { return _maxSideOffset; }
  void SetMaxSideOffset(float maxSideOffset);

  engine::Rigidbody* MovingRigidbody() const { return _movingRigidbody.Get(); }
  engine::Transform* RotationTransform() const { return _rotationTransform.Get(); }
  const engine::Vector3& TargetForward() const { return _targetForward; }
  engine::Vector3 CurrentVelocity() const;
  // How fast the body went the last time it was switched off (a ragdoll falls on with it).
  const engine::Vector3& VelocityBeforeSwitchOff() const { return _velocityBeforeSwitchOff; }
  bool IsSlowDowning() const { return _isSlowDowning; }
  bool IsMovingOnPath() const { return _moveTweener.IsActive(); }
  bool ShouldLookForward() const { return _shouldLookForward; }
  void SetShouldLookForward(bool shouldLookForward) { _shouldLookForward = shouldLookForward; }

  // The character's position, every frame.
  Event<engine::Vector3> OnMoving;

 protected:
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The transform the body moves: the rigid body's object, or this one without a body.
  engine::Transform* BodyTransform() const;
  void SetAnimatorSpeed(float speed) const;
  void CompletePath(std::function<void()> callback);

  // Authored.
  engine::Ref<engine::Rigidbody> _movingRigidbody;
  engine::Ref<CharacterBase> _character;
  engine::Ref<engine::Transform> _rotationTransform;
  float _rotationSpeed = 10.f;
  engine::Ref<engine::Collider> _mainCollider;

  // Run time.
  bool _isSlowDowning = false;
  engine::Vector3 _targetForward{0.f, 0.f, 1.f};
  engine::Vector3 _prevPosition{0.f};
  float _maxSideOffset = std::numeric_limits<float>::infinity();
  engine::Tween _moveTweener;
  bool _shouldLookForward = false;
  bool _lookForwardBeforePath = false;
  Subscription _teamChangedSubscription;
  engine::Vector3 _velocityBeforeSwitchOff{0.f};
};
