#pragma once
// What game code calls to read touches: a front for the current InputSystem. Without one
// there are no touches and no buttons are held.
#include <vector>

#include "platform/input/Touch.h"

namespace engine {

class Input {
 public:
  static int TouchCount();
  // An index outside 0..TouchCount()-1 is logged and gives a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  // The touch of that finger this frame, or null.
  static const Touch* FindTouch(int fingerId);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
};

}  // namespace engine
