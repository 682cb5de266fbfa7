#include "obstacles/DestroyButton.h"

#include "obstacles/ObstacleLog.h"

void DestroyButton::Reflect(engine::Visitor& v) {
  ButtonTriggerBase::Reflect(v);
  v("_destroyableObjects", _destroyableObjects);
}

void DestroyButton::Awake() {
  ButtonTriggerBase::Awake();
  int missing = 0;
  for (const auto& object : _destroyableObjects)
    if (!object) ++missing;
  if (_destroyableObjects.empty()) ObstacleLog::Warning(*this, "destroys nothing; pressing it only plays the press");
  else if (missing > 0)
    ObstacleLog::Warning(*this, std::to_string(missing) + " of its " + std::to_string(_destroyableObjects.size()) +
                                    " destroyable objects point at nothing; they are skipped");
}

void DestroyButton::PlayerTeamTrigger(RunningCharacter* character) {
  ButtonTriggerBase::PlayerTeamTrigger(character);
  for (const auto& object : _destroyableObjects)
    if (object) object->Hide();
}
