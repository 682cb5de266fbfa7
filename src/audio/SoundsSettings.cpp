#include "audio/SoundsSettings.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_ASSET(SoundsSettings)
