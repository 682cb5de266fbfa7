/*
 * Passes each crowd member's contact on to the current level; with no level, nothing is finished.
 */
#include "obstacles/FinishTrigger.h"

#include "levels/LevelBase.h"

void FinishTrigger::Reflect(engine::Visitor& v) { TriggerBase::Reflect(v); }

void FinishTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (LevelBase* level = CurrentLevel("its finisher")) level->FinishCharacter(character);
}
