/*
 * Plays the chest ending as a chain of delayed steps. The base class gathers the finishers; after
 * the last one arrives, the leader punches, waits, leaps along a curve and lands, and Land opens
 * the chest and schedules the win. Missing pieces shorten the chain but do not break it: without a
 * leader the level is won at once, and without a usable curve Leap goes straight to Land. The two
 * flags keep the leap and the opening to one run each.
 */
#include "finish/ChestFinishController.h"

#include "audio/SoundManager.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterMovingController.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "levels/CameraController.h"
#include "levels/CameraTypes.h"
#include "levels/LevelBase.h"
#include "platform/math/Math.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/OwnedCallback.h"
#include "utils/BezierUtils.h"

void ChestFinishController::Reflect(engine::Visitor& v) {
  FinishUnionController::Reflect(v);
  v("_landingEffect", _landingEffect);
  v("_chestOpenEffect", _chestOpenEffect);
  v("_chestAnimator", _chestAnimator);
  v("_chestOpenEffectDelay", _chestOpenEffectDelay);
  v("_delayToWin", _delayToWin);
  v("_chestOpenSound", _chestOpenSound);
  v("_jumpSound", _jumpSound);
  v("_bezierJumpData", _bezierJumpData);
  VisitRange(v, "_jumpTime", _jumpTime);
  VisitRange(v, "_height", _height);
  v("_jumpCurve", _jumpCurve);
  v("_jumpDelay", _jumpDelay);
  v("_rotateDelay", _rotateDelay);
  v("_rotateSpeed", _rotateSpeed);
  v("_rotateAngle", _rotateAngle);
}

void ChestFinishController::Dispose() {
  // The turn tween may still be running when the finish is torn down, so it is stopped before the
  // base cleans up.
  _rotateTween.Kill();
  FinishUnionController::Dispose();
}

engine::Transform* ChestFinishController::FinalPoint() const { return BezierMoveData().Point3.Get(); }

bool ChestFinishController::CanFinishedCharacterJump() const {
  // The first finisher walks: it leads the union.
  return TargetCharacter() && FinishUnionController::CanFinishedCharacterJump();
}

void ChestFinishController::CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) {
  // Having no TargetCharacter marks the first finisher, so this is tested before the base handles
  // the arrival. Later finishers leave the camera alone.
  if (character && !TargetCharacter() && Level())
    if (::CameraController* camera = Level()->CameraController()) {
      camera->SetCurrentTarget(character->transform());
      camera->SetNewCameraInfo(CameraTypes::BonusLevelUnion);
    }
  FinishUnionController::CurrentLevelOnOnCharacterFinished(character, finishedCount);
}

void ChestFinishController::OnLastCharacterFinishMove() {
  FinishUnionController::OnLastCharacterFinishMove();
  RunningCharacter* leader = TargetCharacter();
  if (!leader) {
    // Nobody to open the chest with: the level is still won.
    engine::ComponentLog::Warning(*this, "has no leader at the chest; the level is won without the leap");
    if (Level()) Level()->FinishLevel(true, true);
    return;
  }
  if (auto* animator = dynamic_cast<CharacterAnimatorController*>(leader->CharacterAnimatorController()))
    animator->SetPunchingChest();
  // The leap is held back by _jumpDelay seconds from the start of the punch. Leap looks the leader
  // up again, since it may be gone by then.
  DelayManager::Instance()->ExecuteInTime(this, _jumpDelay, [this] { Leap(); });
}

void ChestFinishController::Leap() {
  RunningCharacter* leader = TargetCharacter();
  if (!leader || _isLeaping) return;
  // Set before the curve is checked, so the fallback to Land also uses up the only leap.
  _isLeaping = true;
  const engine::Transform* p2 = _bezierJumpData.Point2.Get();
  const engine::Transform* p3 = _bezierJumpData.Point3.Get();
  CharacterMovingController* moving = leader->CharacterMovingController();
  if (!p2 || !p3 || !moving) {
    engine::ComponentLog::Error(*this, "has no leap curve (_bezierJumpData) or the leader cannot move; the chest opens where it stands");
    Land();
    return;
  }
  const engine::Vector3 from = leader->transform()->Position();
  engine::Vector3 middle = p2->Position();
  // Raising only the middle point makes the arc higher without moving its ends: a Point2 at height
  // 2 with a random 1.5 bends the curve towards 3.5.
  middle.y += _height.RandomValue();
  // The curve starts where the leader stands now, not at an authored first point, so the leader
  // does not snap to a new place at take-off.
  const std::vector<engine::Vector3> points =
      BezierUtils::GetBezierPoints(from, middle, p3->Position(), _bezierJumpData.Amount, 1.1f);
  if (Level())
    if (::CameraController* camera = Level()->CameraController()) {
      camera->SetCurrentTarget(leader->transform());
      camera->SetNewCameraInfo(CameraTypes::BonusLevelJump);
    }
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_jumpSound);
  if (auto* animator = dynamic_cast<CharacterAnimatorController*>(leader->CharacterAnimatorController()))
    animator->SetJump(true);
  // Land runs as the path's completion callback. An empty jump curve is passed as null, leaving
  // the linear ease; otherwise the mover receives a pointer to this component's own curve.
  moving->MovePath(
      points, _jumpTime.RandomValue(),
      engine::OwnedCallback(this, [this] { Land(); }),
      1.f, engine::Ease::Linear, false, _jumpCurve.Keys().empty() ? nullptr : &_jumpCurve);
}

void ChestFinishController::Land() {
  // Land can be reached from the path callback or directly from Leap; this guard keeps the
  // effects, sounds and win from being scheduled twice.
  if (_isChestOpened) return;
  _isChestOpened = true;
  RunningCharacter* leader = TargetCharacter();
  if (leader)
    if (auto* animator = dynamic_cast<CharacterAnimatorController*>(leader->CharacterAnimatorController())) {
      animator->SetJump(false);
      animator->Dance();
    }
  if (_chestOpenEffect) {
    // The delayed call holds its own reference and checks it again, because the effect may be gone
    // once the delay is over.
    engine::Ref<EffectSpawner> effect = _chestOpenEffect;
    DelayManager::Instance()->ExecuteInTime(this, _chestOpenEffectDelay, [effect] {
      if (effect) EffectsUtils::Spawn(effect.Get());
    });
  }
  if (EffectSpawner* landing = _landingEffect.Get()) EffectsUtils::Spawn(landing->Info(), leader ? leader->transform() : transform());
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_chestOpenSound);
  if (engine::Animator* chest = _chestAnimator.Get()) chest->SetTrigger(ChestHit);
  else engine::ComponentLog::Warning(*this, "has no chest animator; the chest stays shut on screen");
  if (Level())
    if (::CameraController* camera = Level()->CameraController()) {
      if (leader) camera->SetCurrentTarget(leader->transform());
      camera->SetNewCameraInfo(CameraTypes::BonusLevelWin);
    }
  // The win is scheduled before the leader check below, so it comes even when nobody is left to
  // dance or turn.
  DelayManager::Instance()->ExecuteInTime(this, _delayToWin, [this] {
    if (Level()) Level()->FinishLevel(true, true);
  });
  if (!leader) return;
  engine::Ref<RunningCharacter> leaderRef(leader);
  const float angle = _rotateAngle;
  // The speed is in whole turns of the tween per second: 2 gives 0.5 seconds. Zero or less gives a
  // duration of 0 rather than a division by zero.
  const float duration = _rotateSpeed > 0.f ? 1.f / _rotateSpeed : 0.f;
  DelayManager::Instance()->ExecuteInTime(this, _rotateDelay, [this, leaderRef, angle, duration] {
    if (!leaderRef) return;
    engine::Transform* t = leaderRef->transform();
    // The starting rotation is read when the delay ends, so the turn begins from the leader's pose
    // at that moment.
    const engine::Quaternion from = t->Rotation();
    // _rotateAngle is a final heading, not an amount to add: 180 ends at 180 whatever the starting
    // rotation was.
    const engine::Quaternion to = engine::math::Euler({0.f, angle, 0.f});
    _rotateTween = engine::Tween::Virtual(0.f, 1.f, duration, [leaderRef, from, to](float k) {
      if (leaderRef) leaderRef->transform()->SetRotation(glm::slerp(from, to, k));
    });
  });
}
