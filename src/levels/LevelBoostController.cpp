/*
 * Switches the speed boost on and off for the crowd, its effect and the camera together. Activate
 * records the current view, turns the boost on and schedules the switch back, which restores the
 * recorded view.
 */
#include "levels/LevelBoostController.h"

#include "characters/LevelCrowdController.h"
#include "core/DelayManager.h"
#include "levels/CameraController.h"
#include "levels/LevelBase.h"
#include "platform/scene/ComponentLog.h"

void LevelBoostController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_level", _level);
  v("_boostFovSwitchInfo", _boostFovSwitchInfo);
  v("_returnFovSwitchInfo", _returnFovSwitchInfo);
  v("_boostEffect", _boostEffect);
}

float LevelBoostController::CurrentCameraFov() const {
  ::CameraController* camera = _level ? _level->CameraController() : nullptr;
  return camera ? camera->CameraSize() : 0.f;
}

void LevelBoostController::Initialize() {
  _beforeFov = CurrentCameraFov();
  // Puts the crowd and the effect in the unboosted state. The initialize flag stops before the
  // camera step, so no view change is started while the level is being set up.
  SwitchBoostActivity(false, true);
}

void LevelBoostController::Activate(float time) {
  // A boost taken during another returns to the widened view of the first.
  _beforeFov = CurrentCameraFov();
  SwitchBoostActivity(true);
  DelayManager::Instance()->ExecuteInTime(this, time, [this] { SwitchBoostActivity(false); });
}

void LevelBoostController::SwitchBoostActivity(bool isActive, bool isInitializeCall) {
  if (!_level) {
    engine::ComponentLog::Error(*this, "has no level");
    return;
  }
  _isBoostActive = isActive;
  if (LevelCrowdController* crowd = _level->CrowdController()) crowd->SwitchBoostActivity(isActive);
  if (_boostEffect) _boostEffect->SetActive(isActive);
  if (isInitializeCall) return;
  // The authored return tween supplies the motion, but its target is replaced here: a view of 60
  // recorded at activation is the value the camera goes back to.
  _returnFovSwitchInfo.Value = _beforeFov;
  if (::CameraController* camera = _level->CameraController())
    camera->SwitchSize(isActive ? _boostFovSwitchInfo : _returnFovSwitchInfo);
}
