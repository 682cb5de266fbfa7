#pragma once
// One finger on the screen as game code sees it in a frame.
#include "platform/input/TouchPhase.h"
#include "platform/math/Math.h"

namespace engine {

struct Touch {
  int fingerId = 0;
  // Screen pixels, origin at the bottom-left corner.
  Vector2 position{0.f};
  // Movement since the previous frame (zero in the frame it began).
  Vector2 deltaPosition{0.f};
  // Real seconds since the touch last changed (began or moved); deltaPosition / deltaTime is
  // the finger's speed even after stationary frames.
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
  // 1 for a single press, 2 for the second quick tap in the same place, and so on.
  int tapCount = 0;
};

}  // namespace engine
