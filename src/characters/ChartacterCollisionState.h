#pragma once
// How a runner meets hazards: Tank while the crowd is boosted (cannot be cut, smashes
// breakables).
#include "platform/scene/Reflection.h"

enum class ChartacterCollisionState : int {
  Default = 1,
  Tank = 2,
};

ENGINE_ENUM_NAMES(ChartacterCollisionState, {"Default", ChartacterCollisionState::Default},
                  {"Tank", ChartacterCollisionState::Tank})
