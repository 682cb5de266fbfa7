#include "resources/PremiumMoneyHandler.h"

namespace Ardmoss::ResourcesFramework {

}  // namespace Ardmoss::ResourcesFramework
