#pragma once
// The menu's prize wheel: stopping on a slice offers its prize in a reward popup.
#include "core/Event.h"
#include "retention/BaseWheel.h"
#include "retention/FortuneWheelConfiguration.h"
#include "retention/FortuneWheelSlice.h"

class FortuneWheel : public MonetizationFramework::WheelOfFortune::BaseWheel<FortuneWheelSlice, FortuneWheelConfiguration,
                                                                              FortuneWheelSliceConfiguration> {
  ENGINE_TYPE(FortuneWheel)

 public:
  // The slice the wheel stopped on.
  Event<int> OnStopped;
  Ardmoss::ResourcesFramework::RewardSO* RewardOf(int index) const;

 protected:
  void OnStoppedOnIndex(int index) override { OnStopped.Invoke(index); }
};
