#pragma once
// Premium money: for now only its icon is shown, on the shop's premium price panels.
#include <string>

#include "resources/CurrencyHandler.h"

namespace Ardmoss::ResourcesFramework {

class PremiumMoneyHandler : public CurrencyHandler<PremiumMoneyHandler> {
  ENGINE_TYPE(PremiumMoneyHandler)

 public:
  static constexpr const char* Key = "CURRENCY_PREMIUM";

 protected:
  std::string SaveKey() const override { return Key; }
};

}  // namespace Ardmoss::ResourcesFramework
