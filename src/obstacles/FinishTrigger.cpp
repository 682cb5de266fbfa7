#include "obstacles/FinishTrigger.h"

#include "levels/LevelBase.h"
#include "platform/scene/TypeRegistry.h"

void FinishTrigger::Reflect(engine::Visitor& v) { TriggerBase::Reflect(v); }

void FinishTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (LevelBase* level = CurrentLevel("its finisher")) level->FinishCharacter(character);
}

ENGINE_REGISTER_COMPONENT(FinishTrigger)
