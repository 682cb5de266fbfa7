#include "ui/UiBlocker.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UiBlocker)
