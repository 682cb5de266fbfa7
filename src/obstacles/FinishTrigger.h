#pragma once
// The finish line: every crowd member that touches it is finished by the level. The level
// tells the first finisher from the rest by whether this trigger is still enabled, and spends
// it on the first one (keeping the line in sight).
#include "obstacles/TriggerBase.h"

class FinishTrigger : public TriggerBase {
  ENGINE_TYPE(FinishTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;
};
