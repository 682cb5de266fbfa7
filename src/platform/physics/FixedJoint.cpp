#include "platform/physics/FixedJoint.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FixedJoint)

}  // namespace engine
