#include "ui/CannonTargetingScreen.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(CannonTargetingScreen)
