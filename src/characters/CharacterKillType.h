#pragma once
// How a character died; decides the death effect and the kill sound.
#include "platform/scene/Reflection.h"

enum class CharacterKillType : int {
  None = 0,
  Ragdoll = 1,
  Splat = 2,
  Cutting = 3,
  HealthEnd = 4,
};

ENGINE_ENUM_NAMES(CharacterKillType, {"None", CharacterKillType::None}, {"Ragdoll", CharacterKillType::Ragdoll},
                  {"Splat", CharacterKillType::Splat}, {"Cutting", CharacterKillType::Cutting},
                  {"HealthEnd", CharacterKillType::HealthEnd})
