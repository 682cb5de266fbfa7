#pragma once
// An angle range in degrees, as authored on hinge joints.
#include "platform/scene/Reflection.h"

namespace engine {

struct JointLimits {
  float min = 0;
  float max = 0;

  void Reflect(Visitor& v) {
    v("min", min);
    v("max", max);
  }
  bool operator==(const JointLimits&) const = default;
};

}  // namespace engine
