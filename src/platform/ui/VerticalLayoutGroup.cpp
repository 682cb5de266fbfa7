#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
