/*
 * Moves a character's body either by velocity, through Move, or along a path with a tween, through
 * MovePath; while a path runs, Move is ignored. A neutral character's body is made kinematic,
 * which also makes Move do nothing until a team is set. FixedUpdate holds the body within the
 * track's width, and Update turns the rotation child and reports the position. SwitchActivity
 * stops the body and switches its collider and physics together.
 */
#include "characters/CharacterMovingController.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterBase.h"
#include "characters/ICharacterAnimator.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/scene/ComponentLog.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SubscriptionOwner.h"

namespace {
// The point at fraction `t` of the polyline's length: constant speed over the whole path.
engine::Vector3 PointAlong(const std::vector<engine::Vector3>& points, const std::vector<float>& lengths, float total,
                           float t) {
  // A path with no points arrives here as the start point alone, and points that all coincide have
  // no length; both give the last point.
  if (points.size() == 1 || total <= 0.f) return points.back();
  // Eases may overshoot; the path does not go past its ends.
  const float distance = std::clamp(t, 0.f, 1.f) * total;
  // With lengths 0, 2, 6 and t = 0.5 the distance is 3: the first segment ends at 2, so the second
  // is used at (3 - 2) / 4 = 0.25.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const float segment = lengths[i + 1] - lengths[i];
    // The last segment is taken whatever the distance, so rounding cannot run past the end.
    if (distance <= lengths[i + 1] || i + 2 == points.size()) {
      // Two equal neighbouring points make a segment of zero length; using 1 avoids dividing by
      // zero.
      const float local = segment > 0.f ? (distance - lengths[i]) / segment : 1.f;
      return points[i] + (points[i + 1] - points[i]) * std::clamp(local, 0.f, 1.f);
    }
  }
  return points.back();
}
}  // namespace

void CharacterMovingController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_movingRigidbody", _movingRigidbody);
  v("_character", _character);
  v("_rotationTransform", _rotationTransform);
  v("_rotationSpeed", _rotationSpeed);
  v("_mainCollider", _mainCollider);
}

engine::Transform* CharacterMovingController::BodyTransform() const {
  if (engine::Rigidbody* body = _movingRigidbody.Get()) return body->transform();
  return transform();
}

engine::Vector3 CharacterMovingController::CurrentVelocity() const {
  engine::Rigidbody* body = _movingRigidbody.Get();
  return body ? body->Velocity() : engine::Vector3(0.f);
}

void CharacterMovingController::SetMaxSideOffset(float maxSideOffset) {
  // Written as a negated comparison so that NaN is caught along with negative values; the infinite
  // width set below makes the clamp in FixedUpdate change nothing.
  if (!(maxSideOffset >= 0.f)) {
    engine::ComponentLog::Warning(*this, "a track half-width of " + std::to_string(maxSideOffset) +
                                  " is not usable; the character is not held on the track");
    _maxSideOffset = std::numeric_limits<float>::infinity();
    return;
  }
  _maxSideOffset = maxSideOffset;
}

void CharacterMovingController::Initialize() {
  _targetForward = BodyTransform()->Forward();
  _prevPosition = BodyTransform()->Position();
  if (CharacterBase* character = _character.Get()) {
    _teamChangedSubscription =
        character->OnTeamChanged.SubscribeScoped(this, [this](CharacterTeam team) { ApplyTeam(team); });
    // The event reports only later changes, so the present team has to be applied by hand.
    ApplyTeam(character->CharacterTeam());
  } else {
    engine::ComponentLog::Warning(*this, "has no character");
  }
  if (!_movingRigidbody) engine::ComponentLog::Warning(*this, "has no rigid body to move");
  if (LevelsManager::HasInstance())
    if (LevelBase* level = LevelsManager::Instance()->CurrentLevel()) SetMaxSideOffset(level->MaxSideOffset());
}

void CharacterMovingController::Dispose() {
  _teamChangedSubscription.Reset();
  SwitchActivity(false);
}

void CharacterMovingController::ApplyTeam(CharacterTeam team) {
  if (engine::Rigidbody* body = _movingRigidbody.Get()) body->SetIsKinematic(team == CharacterTeam::None);
}

void CharacterMovingController::SetAnimatorSpeed(float speed) const {
  CharacterBase* character = _character.Get();
  if (ICharacterAnimator* animator = character ? character->CharacterAnimatorController() : nullptr)
    animator->SetSpeed(speed);
}

void CharacterMovingController::Move(const MoveInfo& moveInfo) {
  engine::Rigidbody* body = _movingRigidbody.Get();
  // MovePath clears its old tween before calling Stop, because Stop goes through this check too.
  if (!body || body->IsKinematic() || _moveTweener.IsActive()) return;
  _isSlowDowning = moveInfo.IsSlowDowning;
  _targetForward = moveInfo.Forward;
  body->SetVelocity(moveInfo.Velocity);
  SetAnimatorSpeed(glm::length(moveInfo.Velocity));
}

void CharacterMovingController::Stop() { Move(MoveInfo::Stop()); }

void CharacterMovingController::AddForce(const engine::Vector3& force) {
  // Otherwise the next FixedUpdate could call Stop and cancel the push.
  _isSlowDowning = false;
  if (engine::Rigidbody* body = _movingRigidbody.Get()) body->AddForce(force, engine::ForceMode::Force);
}

void CharacterMovingController::FixedUpdate() {
  if (_isSlowDowning) Stop();
  engine::Transform* body = BodyTransform();
  engine::Vector3 position = body->Position();
  const float clamped = std::clamp(position.x, -_maxSideOffset, _maxSideOffset);
  if (clamped != position.x) {
    position.x = clamped;
    body->SetPosition(position);
  }
}

void CharacterMovingController::Update() {
  const engine::Vector3 position = BodyTransform()->Position();
  // Uses the step since the last Update; when the body has not moved, the length check below keeps
  // the present facing.
  if (_shouldLookForward) _targetForward = position - _prevPosition;
  // The rotation child turns toward the wanted facing (the crowd's, or the path's
  // direction of travel while looking forward).
  if (engine::Transform* rotation = _rotationTransform.Get()) {
    // The share of the turn made this frame: speed 10 at 0.02 s gives 0.2, and a long frame is
    // capped at 1 so the turn cannot overshoot.
    const float factor = std::clamp(_rotationSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
    if (glm::length(_targetForward) > 1e-6f && factor > 0.f) {
      const engine::Vector3 forward = glm::mix(rotation->Forward(), glm::normalize(_targetForward), factor);
      // Blending two opposite directions at 0.5 gives a zero vector, which has no facing, so that
      // frame is skipped.
      if (glm::length(forward) > 1e-6f) rotation->SetForward(forward);
    }
  }
  _prevPosition = position;
  OnMoving.Invoke(position);
}

engine::Tween CharacterMovingController::MovePath(const std::vector<engine::Vector3>& path, float duration,
                                                  std::function<void()> callback, float speed, engine::Ease ease,
                                                  bool shouldLook, const engine::AnimationCurve* curve) {
  if (_moveTweener.IsActive()) _moveTweener.Kill(false);
  _moveTweener = engine::Tween();
  // CompletePath puts this value back when the path ends.
  _lookForwardBeforePath = _shouldLookForward;
  _shouldLookForward = shouldLook;

  Stop();
  // Must follow Stop, since Move sets the animator speed from its own velocity.
  SetAnimatorSpeed(speed);

  // The path starts where the character stands.
  engine::Ref<engine::Transform> body(BodyTransform());
  std::vector<engine::Vector3> points;
  points.reserve(path.size() + 1);
  points.push_back(body->Position());
  points.insert(points.end(), path.begin(), path.end());
  std::vector<float> lengths(points.size(), 0.f);
  // Running distance from the start to each point: steps of 3 and 4 give 0, 3, 7.
  for (size_t i = 1; i < points.size(); ++i) lengths[i] = lengths[i - 1] + glm::length(points[i] - points[i - 1]);
  const float total = lengths.back();
  if (path.empty()) engine::ComponentLog::Warning(*this, "MovePath with no points");

  // The tween owns its points and lengths and holds the body by reference, so it does not need
  // this mover and does nothing once the body is gone.
  engine::Tween tween = engine::Tween::Virtual(
      0.f, 1.f, duration, [body, points = std::move(points), lengths = std::move(lengths), total](float t) {
        if (body) body->SetPosition(PointAlong(points, lengths, total, t));
      });
  if (curve && !curve->Keys().empty()) tween.SetEase(*curve);
  else tween.SetEase(ease);
  // The caller's callback runs even when this mover is gone first.
  tween.OnComplete([owner = engine::SubscriptionOwner(this, engine::SubscriptionLifetime::UntilDestroyed), this,
                    callback = std::move(callback)] {
    if (owner.Alive()) CompletePath(callback);
    else if (callback) callback();
  });
  _moveTweener = tween;
  return tween;
}

void CharacterMovingController::CompletePath(std::function<void()> callback) {
  // Cleared first so that the callback can already call Move or start another path.
  _moveTweener = engine::Tween();
  if (engine::Transform* rotation = _rotationTransform.Get()) rotation->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  SetAnimatorSpeed(0.f);
  _shouldLookForward = _lookForwardBeforePath;
  // Runs last; a path started by the callback would otherwise have its animator speed and look
  // setting overwritten by the lines above.
  if (callback) callback();
}

void CharacterMovingController::SwitchActivity(bool isActive) {
  if (!isActive) {
    // Read before Stop, which changes the velocity.
    _velocityBeforeSwitchOff = CurrentVelocity();
    Stop();
  }
  if (engine::Collider* collider = _mainCollider.Get()) collider->SetEnabled(isActive);
  // Comes after Stop, because Move ignores a kinematic body.
  if (engine::Rigidbody* body = _movingRigidbody.Get()) body->SetIsKinematic(!isActive);
}

void CharacterMovingController::OnDestroy() {
  // Ends a running path together with the mover, so the tween does not go on moving the body.
  if (_moveTweener.IsActive()) _moveTweener.Kill(false);
  Behaviour::OnDestroy();
}
