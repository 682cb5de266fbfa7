#include "resources/MainMoneyHandler.h"

#include "platform/scene/TypeRegistry.h"

namespace Ardmoss::ResourcesFramework::Demo {

ENGINE_REGISTER_COMPONENT(MainMoneyHandler)

}  // namespace Ardmoss::ResourcesFramework::Demo
