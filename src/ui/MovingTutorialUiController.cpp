#include "ui/MovingTutorialUiController.h"
