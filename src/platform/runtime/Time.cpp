#include "platform/runtime/Time.h"

namespace engine {

void Time::Reset() {
  _time = _unscaledTime = _realtime = _fixedTime = 0;
  _deltaTime = _unscaledDeltaTime = 0;
  _fixedDeltaTime = 0.02f;
  _timeScale = 1.f;
  _maximumDeltaTime = 0.3333333f;
  _frameCount = 0;
  _inFixedStep = false;
}

}  // namespace engine
