#pragma once
// Which side a runner is on. Compared and stored as integers, so the numbers must not change.
#include "platform/scene/Reflection.h"

enum class CharacterTeam : int {
  None = 0,  // neutral: waits to be recruited
  Player = 1,
  Enemy = 2,
};

ENGINE_ENUM_NAMES(CharacterTeam, {"None", CharacterTeam::None}, {"Player", CharacterTeam::Player},
                  {"Enemy", CharacterTeam::Enemy})
