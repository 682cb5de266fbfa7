#include "platform/physics/FixedJoint.h"

namespace engine {

}  // namespace engine
