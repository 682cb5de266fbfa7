#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
