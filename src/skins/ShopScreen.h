#pragma once
// The game's shop screen: the shop with the current section's title in its header.
#include "platform/ui/Text.h"
#include "skins/ShopScreenBase.h"

class ShopScreen : public ShopScreenBase {
  ENGINE_TYPE(ShopScreen)

 public:
  void Reflect(engine::Visitor& v) override;

 protected:
  void ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) override;

 private:
  engine::Ref<engine::Text> _currentSectionHeader;
};
