/*
 * Awake passes the authored amount through NotNegative, and each contact handed to
 * PlayerTeamTrigger adds the result to the player's money after the base class's own handling.
 */
#include "obstacles/MainCurrencyTrigger.h"

#include "resources/MainMoneyHandler.h"

void MainCurrencyTrigger::Reflect(engine::Visitor& v) {
  BonusTrigger::Reflect(v);
  v("_moneyAmount", _moneyAmount);
}

void MainCurrencyTrigger::Awake() {
  BonusTrigger::Awake();
  _moneyAmount = NotNegative(_moneyAmount, "coin amount");
}

void MainCurrencyTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  BonusTrigger::PlayerTeamTrigger(character);
  Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->AddResource(_moneyAmount);
}
