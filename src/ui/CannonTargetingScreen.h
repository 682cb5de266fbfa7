#pragma once
// The cannon's power meter: a swinging gauge and the shoot button.
#include "ui/ScreenBase.h"

class CannonTargetingScreen : public ScreenBase {
  ENGINE_TYPE(CannonTargetingScreen)
};
