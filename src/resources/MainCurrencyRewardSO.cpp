#include "resources/MainCurrencyRewardSO.h"

#include "platform/scene/TypeRegistry.h"

namespace Ardmoss::ResourcesFramework::Demo {

std::string MainCurrencyRewardSO::Sprite() const {
  MainMoneyHandler* handler = MainMoneyHandler::Instance();
  const CurrencyDataSO* data = handler ? handler->CurrencyData() : nullptr;
  return data ? data->Sprite() : std::string();
}

ENGINE_REGISTER_ASSET(MainCurrencyRewardSO)

}  // namespace Ardmoss::ResourcesFramework::Demo
