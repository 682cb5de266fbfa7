#pragma once
// A number of coins (the level rewards, daily and mission rewards ...).
#include <string>

#include "resources/CurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "resources/RewardTypes.h"

namespace Ardmoss::ResourcesFramework::Demo {

class MainCurrencyRewardSO : public CurrencyRewardSO<MainMoneyHandler> {
  ENGINE_TYPE(MainCurrencyRewardSO)

 public:
  bool CanCollect() const override { return true; }
  float RewardWeight() const override { return 0.f; }
  std::string RewardType() const override { return RewardTypes::CurrencyMain; }
  // The coin handler's icon.
  std::string Sprite() const override;
  std::string Text() const override { return "Coins"; }
  MainMoneyHandler* Handler() const override { return MainMoneyHandler::Instance(); }

  // The authored amount, without multiplier or addition.
  std::string ToString() const { return std::to_string(amountToAdd); }
};

}  // namespace Ardmoss::ResourcesFramework::Demo
