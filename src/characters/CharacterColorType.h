#pragma once
// Crowd colours. Saved as an integer ("character_color_type"), so the numbers must not change.
#include "platform/scene/Reflection.h"

enum class CharacterColorType {
  Orange = 0,
  Purple = 1,
  Blue = 2,
  Green = 3,
  LightGreen = 4,
  None = 5,
  Red = 6,
  // A character setting only: follow the player's saved colour. Never saved as a colour.
  Storage = 100,
};

ENGINE_ENUM_NAMES(CharacterColorType, {"Orange", CharacterColorType::Orange},
                  {"Purple", CharacterColorType::Purple}, {"Blue", CharacterColorType::Blue},
                  {"Green", CharacterColorType::Green}, {"LightGreen", CharacterColorType::LightGreen},
                  {"None", CharacterColorType::None}, {"Red", CharacterColorType::Red},
                  {"Storage", CharacterColorType::Storage})
