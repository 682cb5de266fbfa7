/*
 * Runs the base trigger's handling first, then spawns the pickup effect if one is set; subclasses
 * extend PlayerTeamTrigger.
 */
#include "obstacles/BonusTrigger.h"

#include "effects/EffectsUtils.h"

void BonusTrigger::Reflect(engine::Visitor& v) {
  TriggerBase::Reflect(v);
  v("_triggerEffect", _triggerEffect);
}

void BonusTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (EffectSpawner* effect = _triggerEffect.Get()) EffectsUtils::Spawn(effect);
}
