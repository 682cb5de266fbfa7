#pragma once
// Holds the two bodies in the relative pose they had when the joint was made.
#include "platform/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
  ENGINE_TYPE(FixedJoint)
};

}  // namespace engine
