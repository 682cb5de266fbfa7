#pragma once
// A half-line in world space: where it starts and the unit direction it goes.
#include "platform/math/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
