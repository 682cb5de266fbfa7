/*
 * Reads the coin icon through the current handler on every call; a missing handler or currency
 * data gives an empty name.
 */
#include "resources/MainCurrencyRewardSO.h"

namespace Ardmoss::ResourcesFramework::Demo {

std::string MainCurrencyRewardSO::Sprite() const {
  MainMoneyHandler* handler = MainMoneyHandler::Instance();
  const CurrencyDataSO* data = handler ? handler->CurrencyData() : nullptr;
  return data ? data->Sprite() : std::string();
}

}  // namespace Ardmoss::ResourcesFramework::Demo
