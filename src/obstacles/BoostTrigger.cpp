/*
 * Cleans the authored duration once in Awake, then on contact shows the pickup and passes that
 * duration to the current level, if there is one.
 */
#include "obstacles/BoostTrigger.h"

#include "levels/LevelBase.h"

void BoostTrigger::Reflect(engine::Visitor& v) {
  BonusTrigger::Reflect(v);
  v("_boostDuration", _boostDuration);
}

void BoostTrigger::Awake() {
  BonusTrigger::Awake();
  _boostDuration = NotNegative(_boostDuration, "boost duration");
}

void BoostTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  BonusTrigger::PlayerTeamTrigger(character);
  if (LevelBase* level = CurrentLevel("its boost")) level->ActivateBoost(_boostDuration);
}
