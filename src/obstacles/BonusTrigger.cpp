#include "obstacles/BonusTrigger.h"

#include "platform/scene/TypeRegistry.h"

void BonusTrigger::Reflect(engine::Visitor& v) { TriggerBase::Reflect(v); }

void BonusTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  // SEAM(effects): when _triggerEffect is set, EffectsUtils::Spawn(_triggerEffect).
}

ENGINE_REGISTER_COMPONENT(BonusTrigger)
