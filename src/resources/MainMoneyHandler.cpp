#include "resources/MainMoneyHandler.h"

namespace Ardmoss::ResourcesFramework::Demo {

}  // namespace Ardmoss::ResourcesFramework::Demo
