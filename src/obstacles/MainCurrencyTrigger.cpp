#include "obstacles/MainCurrencyTrigger.h"

#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "resources/MainMoneyHandler.h"

void MainCurrencyTrigger::Reflect(engine::Visitor& v) {
  BonusTrigger::Reflect(v);
  v("_moneyAmount", _moneyAmount);
}

void MainCurrencyTrigger::Awake() {
  BonusTrigger::Awake();
  // A pickup never takes coins away.
  if (_moneyAmount < 0) {
    engine::Log::Warning("MainCurrencyTrigger '" + Name() + "': coin amount " + std::to_string(_moneyAmount) +
                         " is negative; the pickup pays nothing");
    _moneyAmount = 0;
  }
}

void MainCurrencyTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  BonusTrigger::PlayerTeamTrigger(character);
  Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->AddResource(_moneyAmount);
}

ENGINE_REGISTER_COMPONENT(MainCurrencyTrigger)
