#pragma once
// The screen over a level while it is played: level label, progress bar, hints and the
// elements of each level state, all in its screen components.
#include "ui/ScreenBase.h"

class GameScreen : public ScreenBase {
  ENGINE_TYPE(GameScreen)
};
