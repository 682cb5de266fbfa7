#pragma once
// A price in coins that grows by a step with every payment made before.
#include "core/Subscription.h"
#include "resources/SpendSettingsBase.h"

class SpendMainCurrencySettings : public SpendSettingsBase {
  ENGINE_TYPE(SpendMainCurrencySettings)

 public:
  void Reflect(engine::Visitor& v) override;

  virtual int SpendValue() const { return _mainCurrencyValue + SpendOffsetMultiplier() * _increaseDeltaValue; }
  std::string Text() const override;
  bool CanSpend() const override;
  // Follows the coin balance: every change may make the price payable or not.
  void Initialize() override;
  void Dispose() override;
  void TrySpend(const std::function<void(bool)>& callback) override;

 private:
  int _mainCurrencyValue = 0;
  int _increaseDeltaValue = 0;
  Subscription _balanceSubscription;
};
