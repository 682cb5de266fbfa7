/*
 * Handles the press that buttons share: the base trigger runs first, then the look is swapped and
 * the animator, if set, gets its trigger. Subclasses call this before operating their own targets.
 */
#include "obstacles/ButtonTriggerBase.h"

#include "obstacles/ObstacleLog.h"

void ButtonTriggerBase::Reflect(engine::Visitor& v) {
  TriggerBase::Reflect(v);
  v("_animator", _animator);
  v("_triggerObjects", _triggerObjects);
}

void ButtonTriggerBase::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  // The unpressed look goes off, the pressed look comes on.
  _triggerObjects.SwitchActivity(false);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(Collide);
}

// Kept out of the template ReportTargets so that the header does not need ObstacleLog.
void ButtonTriggerBase::ReportTargetProblem(const std::string& message) const { ObstacleLog::Warning(*this, message); }
