#include "resources/PremiumMoneyHandler.h"

#include "platform/scene/TypeRegistry.h"

namespace Ardmoss::ResourcesFramework {

ENGINE_REGISTER_COMPONENT(PremiumMoneyHandler)

}  // namespace Ardmoss::ResourcesFramework
