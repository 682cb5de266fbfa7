#include "ui/SwitchableUiElementBase.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(SwitchableUiElementBase)
