#pragma once
// The strengths of a haptic pulse that components hand to the haptics plugin; None asks for
// no pulse at all.
#include "platform/scene/Reflection.h"

enum class HapticImpactType : int {
  Light = 0,
  Medium = 1,
  Heavy = 2,
  Selection = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
  None = 7,
};

ENGINE_ENUM_NAMES(HapticImpactType, {"Light", HapticImpactType::Light}, {"Medium", HapticImpactType::Medium},
                  {"Heavy", HapticImpactType::Heavy}, {"Selection", HapticImpactType::Selection},
                  {"Success", HapticImpactType::Success}, {"Warning", HapticImpactType::Warning},
                  {"Failure", HapticImpactType::Failure}, {"None", HapticImpactType::None})
