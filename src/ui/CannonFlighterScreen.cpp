#include "ui/CannonFlighterScreen.h"
