#include "ui/ChestRoomScreen.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ChestRoomScreen)
