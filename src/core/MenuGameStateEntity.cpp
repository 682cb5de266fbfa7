#include "core/MenuGameStateEntity.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(MenuGameStateEntity)
