#include "resources/KeysCurrencyHandler.h"

#include "platform/scene/TypeRegistry.h"

namespace Ardmoss::ResourcesFramework {

ENGINE_REGISTER_COMPONENT(KeysCurrencyHandler)

}  // namespace Ardmoss::ResourcesFramework
