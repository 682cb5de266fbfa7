#pragma once
// The kinds of haptic pulse the game asks for; None asks for no pulse at all.
#include "platform/scene/Reflection.h"

namespace engine {

enum class HapticImpact : int {
  Light = 0,
  Medium = 1,
  Heavy = 2,
  Selection = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
  None = 7,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::HapticImpact, {"Light", engine::HapticImpact::Light}, {"Medium", engine::HapticImpact::Medium},
                  {"Heavy", engine::HapticImpact::Heavy}, {"Selection", engine::HapticImpact::Selection},
                  {"Success", engine::HapticImpact::Success}, {"Warning", engine::HapticImpact::Warning},
                  {"Failure", engine::HapticImpact::Failure}, {"None", engine::HapticImpact::None})
