/*
 * Turns the finish callbacks into a win without any finish game. Each arriving runner is set
 * dancing, and the last one switches the camera and starts the timer that calls FinishLevel.
 * Dispose stops that timer, so a finish already torn down does not win the level later.
 */
#include "finish/DummyFinishController.h"

#include "characters/CharacterActivityType.h"
#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/RunningCharacter.h"
#include "core/DelayManager.h"
#include "levels/CameraTypes.h"
#include "levels/LevelBase.h"
#include "platform/scene/ComponentLog.h"

void DummyFinishController::Reflect(engine::Visitor& v) {
  FinishControllerBase::Reflect(v);
  v("_delayToWin", _delayToWin);
}

void DummyFinishController::Dispose() {
  DelayManager::Instance()->StopExecuter(_winHandle);
  FinishControllerBase::Dispose();
}

void DummyFinishController::CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount) {
  FinishControllerBase::CurrentLevelOnOnCharacterFinished(character, finishedCount);
  if (!character) return;
  if (auto* animator = dynamic_cast<CharacterAnimatorController*>(character->CharacterAnimatorController()))
    animator->Dance();
  character->SwitchCharacterAvailability(true, CharacterActivityType::Move);
}

void DummyFinishController::OnLastFinishedCharacter() {
  FinishControllerBase::OnLastFinishedCharacter();
  if (Level())
    if (::CameraController* camera = Level()->CameraController()) camera->SetNewCameraInfo(CameraTypes::BonusLevelWin);
  float delay = _delayToWin;
  // The negated comparison also catches NaN: NaN >= 0 is false, just as -1 >= 0 is, so both end up
  // as 0.
  if (!(delay >= 0.f)) {
    engine::ComponentLog::Warning(*this, "delay to win " + std::to_string(delay) +
                                  " is not a non-negative number; winning without delay");
    delay = 0.f;
  }
  _winHandle = DelayManager::Instance()->ExecuteInTime(this, delay, [this] {
    // The level is asked for again when the delay ends, as it may be gone by then.
    if (Level()) Level()->FinishLevel(true, true);
  });
}
