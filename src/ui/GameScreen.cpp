#include "ui/GameScreen.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(GameScreen)
