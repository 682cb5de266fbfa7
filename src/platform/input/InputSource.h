#pragma once
// Where pointer events come from: the window (mouse and touch), a script in tests, the
// autoplay player. The input system polls its source once per frame.
#include <vector>

#include "platform/input/PointerEvent.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that happened since the last poll, oldest first.
  virtual void Poll(std::vector<PointerEvent>& out) = 0;
};

}  // namespace engine
