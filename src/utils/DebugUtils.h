#pragma once
// Debug drawing aids: marks and boxes that stay on screen for a while.
#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

class DebugUtils {
 public:
  // An X of two lines through the point, offsets (+-1, 1, 0) x scale.
  static void DrawPoint(const engine::Vector3& position, const engine::Color& color, float duration = 10.f,
                        float scale = 1.f);
  // The twelve edges of the box, for one frame.
  static void DrawGizmos(const engine::Bounds& b, const engine::Color& color);
};
