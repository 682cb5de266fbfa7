#pragma once
// A boost pad: a crowd member's contact gives the whole crowd the level's speed boost for a
// while.
#include "obstacles/BonusTrigger.h"

class BoostTrigger : public BonusTrigger {
  ENGINE_TYPE(BoostTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  float BoostDuration() const { return _boostDuration; }

 protected:
  void Awake() override;

 private:
  float _boostDuration = 3.f;
};
