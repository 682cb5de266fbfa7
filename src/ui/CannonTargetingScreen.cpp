#include "ui/CannonTargetingScreen.h"
