/*
 * Adds a camera size change around the base class's carrying, using _isMoving to spot the first
 * take-off and the last landing.
 */
#include "obstacles/JumpTrigger.h"

#include "characters/CharacterAnimatorController.h"
#include "levels/CameraController.h"
#include "levels/LevelBase.h"

void JumpTrigger::Reflect(engine::Visitor& v) {
  MovementTriggerBase::Reflect(v);
  v("_fovTweenInfo", _fovTweenInfo);
  v("_returnFovSwitchInfo", _returnFovSwitchInfo);
}

::CameraController* JumpTrigger::LevelCamera() const {
  LevelBase* level = SubscribedLevel();
  return level ? level->CameraController() : nullptr;
}

void JumpTrigger::Start() {
  MovementTriggerBase::Start();
  // Overwrites any authored return value with the camera's size at this moment.
  if (::CameraController* camera = LevelCamera()) _returnFovSwitchInfo.Value = camera->CameraSize();
}

void JumpTrigger::Setup(RunningCharacter* character) {
  // Must run before the base Setup, which sets _isMoving. CanCarry keeps the view unchanged for a
  // runner that will not fly.
  if (!_isMoving && CanCarry(character))
    if (::CameraController* camera = LevelCamera()) camera->SwitchSize(_fovTweenInfo);
  MovementTriggerBase::Setup(character);
}

void JumpTrigger::FinishMove(RunningCharacter* character) {
  // With two runners in the air, the first landing leaves _isMoving true and the second clears it,
  // so only the second switches the camera back. A repeated call finds it already false.
  const bool wasMoving = _isMoving;
  MovementTriggerBase::FinishMove(character);
  if (wasMoving && !_isMoving)
    if (::CameraController* camera = LevelCamera()) camera->SwitchSize(_returnFovSwitchInfo);
}

void JumpTrigger::SetAnimation(bool isActive, RunningCharacter* character) {
  if (CharacterAnimatorController* animator = AnimatorOf(character)) animator->SetJump(isActive);
}
