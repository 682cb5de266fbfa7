#pragma once
// Unlocks a random locked skin of its section for the price of its spend settings; the coin
// price grows with every skin the button has opened (counted per section, saved).
#include <string>

#include "core/Subscription.h"
#include "platform/ui/Text.h"
#include "ui/ButtonBase.h"
#include "utils/SceneObjectsSwitcher.h"

class ShopSectionBase;
class SpendSettingsBase;

class UnlockRandomElementButton : public ButtonBase {
  ENGINE_TYPE(UnlockRandomElementButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void Click() override;
  void Refresh();

  std::string OpenedByButtonKey() const;
  int OpenedByButtonCount() const;
  void SetOpenedByButtonCount(int value);

 private:
  engine::Ref<ShopSectionBase> _section;
  engine::Ref<engine::Text> _unlockRandomText;
  SceneObjectsSwitcher _switchable;
  engine::Ref<SpendSettingsBase> _spendSettings;

  Subscription _unlockSubscription;
  Subscription _refreshSubscription;
};
