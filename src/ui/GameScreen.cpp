#include "ui/GameScreen.h"
