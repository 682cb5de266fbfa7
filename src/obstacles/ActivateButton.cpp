/*
 * Runs the base button's press first, then tries to activate each linked obstacle in list order,
 * skipping entries that point at nothing.
 */
#include "obstacles/ActivateButton.h"

void ActivateButton::Reflect(engine::Visitor& v) {
  ButtonTriggerBase::Reflect(v);
  v("_obstacles", _obstacles);
}

void ActivateButton::Awake() {
  ButtonTriggerBase::Awake();
  ReportTargets(_obstacles, "obstacles");
}

void ActivateButton::PlayerTeamTrigger(RunningCharacter* character) {
  ButtonTriggerBase::PlayerTeamTrigger(character);
  for (const auto& obstacle : _obstacles)
    if (obstacle) obstacle->TryActivate();
}
