#pragma once
// How fog thickens with distance. The values match the ones content files have always used.
#include "platform/scene/Reflection.h"

namespace engine {

enum class FogMode : int {
  Linear = 1,              // from the start distance to the end distance
  Exponential = 2,         // 1 - exp(-density * distance)
  ExponentialSquared = 3,  // 1 - exp(-(density * distance)^2)
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FogMode, {"Linear", engine::FogMode::Linear},
                  {"Exponential", engine::FogMode::Exponential},
                  {"ExponentialSquared", engine::FogMode::ExponentialSquared})
