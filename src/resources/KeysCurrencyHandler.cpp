#include "resources/KeysCurrencyHandler.h"

namespace Ardmoss::ResourcesFramework {

}  // namespace Ardmoss::ResourcesFramework
