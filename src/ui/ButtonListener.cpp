#include "ui/ButtonListener.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ButtonListener)
