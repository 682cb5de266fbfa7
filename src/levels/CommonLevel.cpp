/*
 * Moves a level through its states and tells listeners about each step. SetCurrentState is the one
 * place that stores the state and raises its event; initialising, starting and finishing go
 * through it, while disposing only raises its own event.
 */
#include "levels/CommonLevel.h"

#include <cmath>

#include "levels/CameraController.h"
#include "platform/runtime/Time.h"

void CommonLevel::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_levelType", _levelType);
  v("_levelDifficulty", _levelDifficulty);
  v("_levelGameMode", _levelGameMode);
  v("_tutorialType", _tutorialType);
  v("_cameraController", _cameraController);
  v("_spawnObjectsRoot", _spawnObjectsRoot);
}

::CameraController* CommonLevel::CameraController() const { return _cameraController.Get(); }

engine::Transform* CommonLevel::PlayableGameCenterPoint() const {
  ::CameraController* controller = _cameraController.Get();
  return controller ? controller->transform() : nullptr;
}

void CommonLevel::Initialize() { SetCurrentState(CommonLevelState::Initialized); }

void CommonLevel::Dispose() { OnLevelDisposed.Invoke(); }

void CommonLevel::StartLevel() {
  _levelStartTime = engine::Time::RealtimeAsDouble();
  SetCurrentState(CommonLevelState::Started);
}

void CommonLevel::FinishLevel(bool isWin) {
  if (IsLevelFinished()) return;
  _finishInfo.IsWin = isWin;
  // Listeners run before the state becomes Finished, so CurrentState() still shows the earlier
  // state inside this event.
  OnLevelFinished.Invoke(_finishInfo);
  SetCurrentState(CommonLevelState::Finished);
}

int CommonLevel::PlayTime() const {
  return static_cast<int>(std::lround(engine::Time::RealtimeAsDouble() - _levelStartTime));
}

void CommonLevel::SetCurrentState(CommonLevelState state) {
  // Setting the current state again raises no event.
  if (state == _currentState) return;
  _currentState = state;
  OnLevelStateChanged.Invoke(state);
}
