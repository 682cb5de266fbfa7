#pragma once
// Coins: level rewards, idle income, coin pickups, shop prices.
#include <string>

#include "resources/CurrencyHandler.h"

namespace Ardmoss::ResourcesFramework::Demo {

class MainMoneyHandler : public CurrencyHandler<MainMoneyHandler> {
  ENGINE_TYPE(MainMoneyHandler)

 public:
  static constexpr const char* Key = "CURRENCY_MAIN";

 protected:
  std::string SaveKey() const override { return Key; }
};

}  // namespace Ardmoss::ResourcesFramework::Demo
