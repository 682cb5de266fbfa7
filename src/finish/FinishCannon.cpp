/*
 * Drives a cannon's animator, its fill gauge and one delayed shot. While loading, TryOpen stores
 * the expected count, AddProgress raises the entered count, and IsCompleted compares the two. For
 * the shot, Shoot stores the flighter, power and callback, then waits for an event on the shared
 * bus; OnEvent ends that wait and hands over to Fire. _isWaitingForShot mirrors the bus
 * subscription, so the two must change together.
 */
#include "finish/FinishCannon.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/EventsManager.h"
#include "effects/AnimationEventKeys.h"
#include "finish/CannonFlighterCharacter.h"
#include "platform/scene/ComponentLog.h"
#include "platform/haptics/Haptics.h"
#include "core/HapticImpactType.h"

void FinishCannon::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_cannonAnimator", _cannonAnimator);
  v("_progressPerCharacter", _progressPerCharacter);
  v("_cannonProgress", _cannonProgress);
  v("_progressFillDuration", _progressFillDuration);
  v("_progressFillCurve", _progressFillCurve);
  v("_shootForce", _shootForce);
  v("_cannonBody", _cannonBody);
  v("_minForceMultiplier", _minForceMultiplier);
  v("_shootImpact", _shootImpact);
  v("_shootSound", _shootSound);
}

void FinishCannon::Start() { SetProgressValue(0.f); }

void FinishCannon::OnDestroy() {
  _progressTweener.Kill();
  // Destroyed between Shoot and the blast, the cannon is still subscribed. The instance check
  // keeps teardown from relying on the bus outliving it.
  if (_isWaitingForShot && EventsManager::HasInstance())
    EventsManager::Instance()->Unsubscribe(AnimationEventKeys::CannonShoot, this);
  Behaviour::OnDestroy();
}

void FinishCannon::SetCurrentCannonState(CannonAnimatorState state) {
  // Recorded before the animator check, so the state advances without an animator too. Setting the
  // same state again fires its trigger again, which replays Entry for successive runners.
  _currentCannonState = state;
  engine::Animator* animator = _cannonAnimator.Get();
  if (!animator) return;
  switch (state) {
    case CannonAnimatorState::Open: animator->SetTrigger(OpenTrigger); break;
    case CannonAnimatorState::Close: animator->SetTrigger(CloseTrigger); break;
    case CannonAnimatorState::Entry: animator->SetTrigger(EntryTrigger); break;
    case CannonAnimatorState::Shoot: animator->SetTrigger(ShootTrigger); break;
    case CannonAnimatorState::None: break;
  }
}

// The gauge's scale is the only store of this value: during a fill it reads the shown height, and
// without a gauge it reads 0.
float FinishCannon::ProgressValue() const {
  const engine::Transform* gauge = _cannonProgress.Get();
  return gauge ? gauge->LocalScale().y : 0.f;
}

void FinishCannon::SetProgressValue(float value) {
  engine::Transform* gauge = _cannonProgress.Get();
  if (!gauge) return;
  engine::Vector3 scale = gauge->LocalScale();
  scale.y = value;
  gauge->SetLocalScale(scale);
}

void FinishCannon::TryOpen(int targetCount) {
  if (_currentCannonState == CannonAnimatorState::None) SetCurrentCannonState(CannonAnimatorState::Open);
  _targetCharactersCount = targetCount;
}

void FinishCannon::AddProgress() {
  SetCurrentCannonState(CannonAnimatorState::Entry);
  ++_addedCharactersCount;
  AnimateProgress();
}

void FinishCannon::AnimateProgress() {
  // Computed from the total count, not from the shown height, so a runner who enters mid-fill
  // loses nothing. At 0.05 per runner, 3 runners give 0.15 and 20 or more give 1.
  const float target = std::clamp(_progressPerCharacter * static_cast<float>(_addedCharactersCount), 0.f, 1.f);
  _progressTweener.Kill();
  _progressTweener = engine::Tween::To([this] { return ProgressValue(); },
                                       [this](float value) {
                                         SetProgressValue(value);
                                       },
                                       target, _progressFillDuration)
                         .SetLink(this);
  if (!_progressFillCurve.Keys().empty()) _progressTweener.SetEase(_progressFillCurve);
}

void FinishCannon::Close() { SetCurrentCannonState(CannonAnimatorState::Close); }

float FinishCannon::ShotForce(float shootMultiplier) const {
  // std::clamp needs its low bound at or below its high one, so an authored minimum above 1 is cut
  // to 1. With force 1000 and minimum 0.1, a reading of 0.05 gives 100 and 0.5 gives 500.
  const float low = std::min(_minForceMultiplier, 1.f);
  return _shootForce * std::clamp(shootMultiplier, low, 1.f);
}

void FinishCannon::Shoot(CannonFlighterCharacter* flighter, float shootMultiplier, std::function<void()> shootCallback) {
  _flighter = flighter;
  _shootMultiplier = shootMultiplier;
  _shootCallback = std::move(shootCallback);
  SetCurrentCannonState(CannonAnimatorState::Shoot);
  if (!_cannonAnimator) {
    // No shoot animation to wait for: the blast comes at once.
    engine::ComponentLog::Warning(*this, "has no animator; it fires without its shoot animation");
    Fire();
    return;
  }
  _isWaitingForShot = true;
  EventsManager::Instance()->Subscribe(AnimationEventKeys::CannonShoot, this);
}

void FinishCannon::OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) {
  (void)pars;
  if (eventKey != AnimationEventKeys::CannonShoot || !_isWaitingForShot) return;
  _isWaitingForShot = false;
  EventsManager::Instance()->Unsubscribe(AnimationEventKeys::CannonShoot, this);
  Fire();
}

void FinishCannon::Fire() {
  // Runs before the force is added, so the callback can activate the flighter first. Moving it to
  // a local empties the member's claim on it before the call.
  if (std::function<void()> callback = std::move(_shootCallback)) callback();
  // A moved-from std::function has an unspecified value, so it is cleared explicitly.
  _shootCallback = nullptr;
  const engine::Transform* barrel = _cannonBody.Get() ? _cannonBody.Get() : transform();
  if (CannonFlighterCharacter* flighter = _flighter.Get()) flighter->AddForce(barrel->Forward() * ShotForce(_shootMultiplier));
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_shootSound);
  engine::Haptics::Impact(_shootImpact);
}
