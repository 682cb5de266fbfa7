#pragma once
// Positions of interface objects as flights and markers use them. An object with a rect
// transform is placed by its pivot in screen pixels (x, y) and its local depth (z); any
// other object by its world position.
#include "platform/math/Math.h"

namespace engine {
class Transform;
}

class UiPositionUtils {
 public:
  static engine::Vector3 WorldPosition(const engine::Transform* transform);
  static void SetWorldPosition(engine::Transform* transform, const engine::Vector3& position);
  // Screen pixels per canvas unit at the object (1 without a rect transform).
  static float PixelScale(const engine::Transform* transform);
};
