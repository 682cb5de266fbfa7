#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

}  // namespace engine
