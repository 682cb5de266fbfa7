#pragma once
// Keys: picked up in levels, spent in the chest room.
#include <string>

#include "resources/CurrencyHandler.h"

namespace Ardmoss::ResourcesFramework {

class KeysCurrencyHandler : public CurrencyHandler<KeysCurrencyHandler> {
  ENGINE_TYPE(KeysCurrencyHandler)

 public:
  static constexpr const char* Key = "keys_currency";

 protected:
  std::string SaveKey() const override { return Key; }
};

}  // namespace Ardmoss::ResourcesFramework
