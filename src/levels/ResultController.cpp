/*
 * Delays the win screen after a won level. Focus schedules ShowResultScreen on DelayManager; that
 * asks for ResultWinScreen and then raises OnResultScreenShown, which LevelsManager waits for
 * before announcing the win.
 */
#include "levels/ResultController.h"

#include "core/DelayManager.h"
#include "levels/LevelBase.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "ui/ResultWinScreen.h"
#include "ui/ScreensManager.h"

void ResultController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_level", _level);
  v("_defaultOffset", _defaultOffset);
  v("_podiumCameraType", _podiumCameraType);
  v("_winSound", _winSound);
  v("_delayToShowResultScreen", _delayToShowResultScreen);
}

void ResultController::Initialize() { SwitchActivity(false); }

void ResultController::Dispose() {}

void ResultController::SwitchActivity(bool isActive) {
  if (engine::GameObject* go = gameObject()) go->SetActive(isActive);
}

void ResultController::Focus() {
  float delay = _delayToShowResultScreen;
  // The negated comparison also catches NaN, because NaN >= 0 is false; a plain delay < 0 would
  // let it through.
  if (!(delay >= 0.f)) {
    engine::ComponentLog::Warning(*this, "delay to show the result screen " +
                                  std::to_string(delay) + " is not a non-negative number; showing without delay");
    delay = 0.f;
  }
  DelayManager* delays = DelayManager::Instance();
  delays->StopExecuter(_focusHandle);
  // The controller's own object is hidden, so the delay runs on the delay service.
  _focusHandle = delays->ExecuteInTime(this, delay, [this] { ShowResultScreen(); });
}

void ResultController::ShowResultScreen() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowScreen<ResultWinScreen>();
  // Raised even when there is no ScreensManager, so a listener waiting for the result still gets
  // its signal.
  OnResultScreenShown.Invoke();
}
