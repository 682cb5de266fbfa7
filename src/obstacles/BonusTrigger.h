#pragma once
// A pickup: on a crowd member's contact it shows its pickup effect where it stands; what it
// gives is the subclass's.
#include "obstacles/TriggerBase.h"

class BonusTrigger : public TriggerBase {
  ENGINE_TYPE(BonusTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  // SEAM(effects): _triggerEffect (EffectSpawner, optional), reflected under that name.
};
