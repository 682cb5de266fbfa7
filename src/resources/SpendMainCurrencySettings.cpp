/*
 * Computes a coin price on demand and pays it through the coin handler, refreshing listeners
 * between Initialize and Dispose whenever the balance changes.
 */
#include "resources/SpendMainCurrencySettings.h"

#include "resources/MainMoneyHandler.h"

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

void SpendMainCurrencySettings::Reflect(engine::Visitor& v) {
  SpendSettingsBase::Reflect(v);
  v("_mainCurrencyValue", _mainCurrencyValue);
  v("_increaseDeltaValue", _increaseDeltaValue);
}

// Text, check and payment all read SpendValue, so they agree: base 100, step 50 and multiplier 2
// give 200.
std::string SpendMainCurrencySettings::Text() const { return std::to_string(SpendValue()); }

bool SpendMainCurrencySettings::CanSpend() const {
  MainMoneyHandler* coins = MainMoneyHandler::Instance();
  return coins && coins->IsEnoughCurrency(SpendValue());
}

void SpendMainCurrencySettings::Initialize() {
  if (MainMoneyHandler* coins = MainMoneyHandler::Instance())
    _balanceSubscription = coins->UpdateBalance.SubscribeScoped(nullptr, [this](const auto&) { InvokeRefresh(); });
}

void SpendMainCurrencySettings::Dispose() { _balanceSubscription.Reset(); }

void SpendMainCurrencySettings::TrySpend(const std::function<void(bool)>& callback) {
  MainMoneyHandler* coins = MainMoneyHandler::Instance();
  // Without a coin handler the payment fails, and the callback still hears false.
  const bool spent = coins && coins->TrySpend(SpendValue());
  if (callback) callback(spent);
}
