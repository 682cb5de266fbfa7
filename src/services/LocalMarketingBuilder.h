#pragma once
// This game's marketing menu: hide the menu button, hide the interface, add coins, switch
// ads off, and jump to any level of the regular locations.
#include "services/MarketingBuilder.h"

class LocalMarketingBuilder : public Marketing::MarketingBuilder {
  ENGINE_TYPE(LocalMarketingBuilder)

 protected:
  void Build() override;
  void BuildLater() override;
};
