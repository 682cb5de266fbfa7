#pragma once
// An amount of a currency. The multiplier and the addition are set at run time on the
// shared asset (the result screen scales the level reward), so whoever sets them resets them.
#include <limits>
#include <string>

#include "platform/math/Math.h"
#include "platform/runtime/Log.h"
#include "resources/CustomizableRewardSO.h"
#include "resources/IHasAmount.h"

namespace Ardmoss::ResourcesFramework {

template <class H>
class CurrencyRewardSO : public CustomizableRewardSO<H, int>, public IHasAmount {
 public:
  void Reflect(engine::Visitor& v) override {
    CustomizableRewardSO<H, int>::Reflect(v);
    v("amountToAdd", amountToAdd);
  }

  float RewardMultiplier() const { return _rewardMultiplier; }
  void SetRewardMultiplier(float value) { _rewardMultiplier = value; }
  int AdditionalAmount() const { return _additionalAmount; }
  void SetAdditionalAmount(int value) { _additionalAmount = value; }

  int Amount() const override { return amountToAdd; }
  // Rounded in single precision, halves to even: 1.5 x 3 pays 4, 1.5 x 5 pays 8.
  int AmountToAdd() const {
    const float raw = _rewardMultiplier * static_cast<float>(Amount()) + static_cast<float>(_additionalAmount);
    // A wild multiplier must not turn into an undefined conversion: pay the nearest int instead.
    if (!(raw > -2147483520.f && raw < 2147483520.f)) {
      engine::Log::Error("Reward " + this->Name() + " amount is out of range; multiplier " +
                         std::to_string(_rewardMultiplier));
      return raw > 0 ? std::numeric_limits<int>::max() : (raw < 0 ? std::numeric_limits<int>::min() : 0);
    }
    return engine::math::RoundToInt(raw);
  }
  // Makes the reward pay newValue while the multiplier is 1.
  void SetAmount(int newValue) { _additionalAmount = newValue - amountToAdd; }

 protected:
  int DataForAdd() const override { return AmountToAdd(); }

  int amountToAdd = 0;

 private:
  float _rewardMultiplier = 1.f;
  int _additionalAmount = 0;
};

}  // namespace Ardmoss::ResourcesFramework
