#include "ui/CannonFlighterScreen.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(CannonFlighterScreen)
