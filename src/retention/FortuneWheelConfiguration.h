#pragma once
// The menu's prize wheel as authored.
#include "retention/BaseWheelConfiguration.h"
#include "retention/FortuneWheelSliceConfiguration.h"

class FortuneWheelConfiguration
    : public MonetizationFramework::WheelOfFortune::BaseWheelConfiguration<FortuneWheelSliceConfiguration> {
  ENGINE_TYPE(FortuneWheelConfiguration)
};
