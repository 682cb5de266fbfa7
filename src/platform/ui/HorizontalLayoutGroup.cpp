#include "platform/ui/HorizontalLayoutGroup.h"

namespace engine {

}  // namespace engine
