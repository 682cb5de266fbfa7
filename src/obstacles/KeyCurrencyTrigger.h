#pragma once
// A key pickup: a crowd member's contact marks the level's key as taken and pays keys. A key
// taken in a lost attempt stays taken: the pickup is hidden when the level is played again.
#include "obstacles/BonusTrigger.h"

class KeyCurrencyTrigger : public BonusTrigger {
  ENGINE_TYPE(KeyCurrencyTrigger)

 public:
  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  int AddAmount() const { return _addAmount; }

 protected:
  void Awake() override;
  // Shows the pickup only while the level's key is still to be taken.
  void Start() override;

 private:
  int _addAmount = 1;
};
