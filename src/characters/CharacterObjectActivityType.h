#pragma once
// Groups of a character's extra objects (trails, dust) switched together (flags).
#include "platform/scene/Reflection.h"

enum class CharacterObjectActivityType : int {
  None = 0,
  MoveEffect = 1,
  All = -1,
};

// True when the two share at least one bit.
constexpr bool HasAnyFlag(CharacterObjectActivityType value, CharacterObjectActivityType flags) {
  return (static_cast<int>(value) & static_cast<int>(flags)) != 0;
}

ENGINE_ENUM_NAMES(CharacterObjectActivityType, {"None", CharacterObjectActivityType::None},
                  {"MoveEffect", CharacterObjectActivityType::MoveEffect}, {"All", CharacterObjectActivityType::All})
