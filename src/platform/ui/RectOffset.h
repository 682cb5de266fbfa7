#pragma once
// Padding inside a layout group's rectangle, in canvas units.
#include "platform/scene/Reflection.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  // Along an axis (0 width, 1 height): the sum, and the start side (left, or top).
  float Total(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
  float Start(int axis) const { return axis == 0 ? left : top; }

  void Reflect(Visitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

}  // namespace engine
