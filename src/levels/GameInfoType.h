#pragma once
// In-level moments the game screen reports with a short text.
#include "platform/scene/Reflection.h"

enum class GameInfoType {
  None = 0,
  Recruit = 1,
};

ENGINE_ENUM_NAMES(GameInfoType, {"None", GameInfoType::None}, {"Recruit", GameInfoType::Recruit})
