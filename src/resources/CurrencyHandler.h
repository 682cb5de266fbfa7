#pragma once
// An integer currency. The balance lives in memory and reaches the save file
// "СurrenciesData.es3" (its first letter is the Cyrillic Es) under the handler's key when
// the application is paused and at progress checkpoints (a paid reward, a purchase); the
// game may be killed after those without losing it.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Event.h"
#include "core/ProgressCheckpoint.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Ref.h"
#include "platform/storage/SaveStore.h"
#include "resources/CurrencyDataSO.h"
#include "resources/CurrencyUpdateData.h"
#include "resources/ResourceHandler.h"
#include "resources/RewardSO.h"

namespace Ardmoss::ResourcesFramework {

template <class U>
class CurrencyHandler : public ResourceHandler<U, int> {
 public:
  // Raised whenever the balance is refreshed; both fields hold the current balance.
  Event<CurrencyUpdateData> UpdateBalance;

  // "\xD0\xA1" is the Cyrillic capital Es: this exact name holds the players' balances.
  static constexpr const char* SaveFilePath = "\xD0\xA1urrenciesData.es3";

  void Reflect(engine::Visitor& v) override {
    ResourceHandler<U, int>::Reflect(v);
    v("_currencyData", _currencyData);
  }

  CurrencyDataSO* CurrencyData() const { return _currencyData.Get(); }
  int Balance() const { return _balance; }

  bool IsEnoughCurrency(int needAmount) const { return _balance >= needAmount; }

  void AddResource(int addValue) override { ChangeBalance(static_cast<std::uint32_t>(addValue)); }
  // Does not look at the balance: callers check first or use TrySpend.
  void RemoveResource(int removeValue) override {
    ChangeBalance(0u - static_cast<std::uint32_t>(removeValue));
  }

  // Spends only what the player has; a refused spend changes nothing and raises nothing.
  bool TrySpend(int amount) {
    if (amount < 0) {
      engine::Log::Warning(std::string(this->TypeName()) + ": refused to spend a negative amount " +
                           std::to_string(amount));
      return false;
    }
    if (!IsEnoughCurrency(amount)) return false;
    this->RemoveResource(amount);
    ProgressCheckpoint::Instance()->Reach();
    return true;
  }
  // The same, reporting the outcome to a callback (the game's way for spend attempts).
  bool TrySpend(int amount, const std::function<void(bool)>& onResult) {
    const bool spent = TrySpend(amount);
    if (onResult) onResult(spent);
    return spent;
  }

  // Pays the reward without raising the balance event, so counters on screen keep the old
  // figure until the caller's coin flight lands and calls RefreshBalance.
  void CollectWithoutUpdateBalance(RewardSO& reward) {
    _canRefreshBalance = false;
    reward.Collect();
    _canRefreshBalance = true;
  }

  void RefreshBalance() {
    if (!_canRefreshBalance) return;
    if (UpdateBalance.Empty()) return;
    UpdateBalance.Invoke(CurrencyUpdateData(_balance, _balance));
  }

  void Initialize() override {
    ResourceHandler<U, int>::Initialize();
    _canRefreshBalance = true;
    RefreshBalance();
  }

  void LoadData() override {
    const int defaultBalance = _currencyData ? _currencyData->DefaultValue() : 0;
    _balance = engine::SaveStore::Instance().Load<int>(SaveKey(), defaultBalance, SaveFilePath);
  }

  void SaveData() override { engine::SaveStore::Instance().Save<int>(SaveKey(), _balance, SaveFilePath); }

 protected:
  virtual std::string SaveKey() const = 0;

  int _balance = 0;

 private:
  // Wraps like 32-bit hardware instead of overflowing into undefined behaviour.
  void ChangeBalance(std::uint32_t delta) {
    _balance = static_cast<int>(static_cast<std::uint32_t>(_balance) + delta);
    RefreshBalance();
  }

  engine::Ref<CurrencyDataSO> _currencyData;
  bool _canRefreshBalance = true;
};

}  // namespace Ardmoss::ResourcesFramework
