#pragma once
// What SwitchCharacterAvailability turns on or off (flags).
#include "platform/scene/Reflection.h"

enum class CharacterActivityType : int {
  None = 0,
  Move = 1,
  All = -1,
};

// True when the two share at least one bit.
constexpr bool HasAnyFlag(CharacterActivityType value, CharacterActivityType flags) {
  return (static_cast<int>(value) & static_cast<int>(flags)) != 0;
}

ENGINE_ENUM_NAMES(CharacterActivityType, {"None", CharacterActivityType::None},
                  {"Move", CharacterActivityType::Move}, {"All", CharacterActivityType::All})
