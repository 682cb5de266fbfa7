#pragma once
// A way of unlocking a skin. Saved and compared as integers, so the numbers must not change.
#include "platform/scene/Reflection.h"

enum class SkinGetType {
  MainCurrency = 0,
  PremiumCurrency = 1,
  ChestRoom = 2,
  Days = 3,
  Level = 4,
  Ads = 5,
  PercentProgress = 6,
  None = 7,
};

ENGINE_ENUM_NAMES(SkinGetType, {"MainCurrency", SkinGetType::MainCurrency},
                  {"PremiumCurrency", SkinGetType::PremiumCurrency}, {"ChestRoom", SkinGetType::ChestRoom},
                  {"Days", SkinGetType::Days}, {"Level", SkinGetType::Level}, {"Ads", SkinGetType::Ads},
                  {"PercentProgress", SkinGetType::PercentProgress}, {"None", SkinGetType::None})
