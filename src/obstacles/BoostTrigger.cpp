#include "obstacles/BoostTrigger.h"

#include "levels/LevelBase.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

void BoostTrigger::Reflect(engine::Visitor& v) {
  BonusTrigger::Reflect(v);
  v("_boostDuration", _boostDuration);
}

void BoostTrigger::Awake() {
  BonusTrigger::Awake();
  if (!(_boostDuration >= 0.f)) {
    engine::Log::Warning("BoostTrigger '" + Name() + "': boost duration " + std::to_string(_boostDuration) +
                         " is not usable; the pad gives no boost");
    _boostDuration = 0.f;
  }
}

void BoostTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  BonusTrigger::PlayerTeamTrigger(character);
  if (LevelBase* level = CurrentLevel("its boost")) level->ActivateBoost(_boostDuration);
}

ENGINE_REGISTER_COMPONENT(BoostTrigger)
