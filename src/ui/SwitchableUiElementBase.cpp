#include "ui/SwitchableUiElementBase.h"
