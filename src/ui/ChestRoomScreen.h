#pragma once
// The game's chest room popup.
#include "ui/ChestRoomScreenBase.h"

class ChestRoomScreen : public ChestRoomScreenBase {
  ENGINE_TYPE(ChestRoomScreen)
};
