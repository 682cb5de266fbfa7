#pragma once
// A coin pickup: a crowd member's contact pays coins.
#include "obstacles/BonusTrigger.h"

class MainCurrencyTrigger : public BonusTrigger {
  ENGINE_TYPE(MainCurrencyTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  int MoneyAmount() const { return _moneyAmount; }

 protected:
  void Awake() override;

 private:
  int _moneyAmount = 1;
};
