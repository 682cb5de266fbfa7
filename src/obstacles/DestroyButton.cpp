/*
 * Awake reports on the authored targets, and every contact passed to PlayerTeamTrigger hides all
 * those still set, so a repeated press calls Hide on them again.
 */
#include "obstacles/DestroyButton.h"

void DestroyButton::Reflect(engine::Visitor& v) {
  ButtonTriggerBase::Reflect(v);
  v("_destroyableObjects", _destroyableObjects);
}

void DestroyButton::Awake() {
  ButtonTriggerBase::Awake();
  ReportTargets(_destroyableObjects, "destroyable objects");
}

void DestroyButton::PlayerTeamTrigger(RunningCharacter* character) {
  ButtonTriggerBase::PlayerTeamTrigger(character);
  for (const auto& object : _destroyableObjects)
    if (object) object->Hide();
}
