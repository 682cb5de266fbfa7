#pragma once
#include "platform/scene/Reflection.h"
// Where one level is in its life. Compared as an integer by the in-level interface, so the
// values are fixed.
enum class LevelState : int {
  None = 0,          // before Initialize
  Menu = 1,          // built, waiting for the first touch
  Match = 2,         // being played
  FinishedWin = 3,   // won
  PreFinish = 4,     // the first runner crossed the finish; the finish mode is running
  FinishedLose = 5,  // lost
};

ENGINE_ENUM_NAMES(LevelState, {"None", LevelState::None}, {"Menu", LevelState::Menu}, {"Match", LevelState::Match},
                  {"FinishedWin", LevelState::FinishedWin}, {"PreFinish", LevelState::PreFinish},
                  {"FinishedLose", LevelState::FinishedLose})
