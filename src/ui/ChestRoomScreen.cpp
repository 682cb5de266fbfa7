#include "ui/ChestRoomScreen.h"
