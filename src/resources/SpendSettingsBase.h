#pragma once
// The price of an action and how it is paid (coins, a rewarded video). The owner sets how
// many times the price has been paid already, shows Text, enables its button on CanSpend
// and pays through TrySpend.
#include <functional>
#include <string>

#include "core/Event.h"
#include "core/IFullInititable.h"
#include "platform/scene/ScriptableObject.h"

class SpendSettingsBase : public engine::ScriptableObject, public IFullInititable {
  ENGINE_TYPE(SpendSettingsBase)

 public:
  void Reflect(engine::Visitor& v) override;

  // The price or whether it can be paid may have changed.
  Event<> OnRefresh;

  const std::string& UnlockType() const { return _unlockType; }
  int SpendOffsetMultiplier() const { return _spendOffsetMultiplier; }
  void SetSpendOffsetMultiplier(int value) { _spendOffsetMultiplier = value; }

  virtual std::string Text() const { return {}; }
  virtual bool CanSpend() const { return false; }
  void Initialize() override {}
  void Dispose() override {}
  virtual void TrySpend(const std::function<void(bool)>& callback);
  void InvokeRefresh() { OnRefresh.Invoke(); }

 private:
  std::string _unlockType;
  int _spendOffsetMultiplier = 0;
};
