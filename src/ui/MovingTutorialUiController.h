#pragma once
// The hand on the game screen that shows how to hold and drag.
#include "ui/SwitchableByInputUiElement.h"

class MovingTutorialUiController : public SwitchableByInputUiElement {
  ENGINE_TYPE(MovingTutorialUiController)
};
