#pragma once
// The screen of the cannon's flight: the fuel gauge.
#include "ui/ScreenBase.h"

class CannonFlighterScreen : public ScreenBase {
  ENGINE_TYPE(CannonFlighterScreen)
};
