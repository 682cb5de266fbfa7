/*
 * Switches the readings between an engine's and the Idle defaults. Show keeps _now non-null, so
 * the getters need no check, while a null _writable makes the setters warn and change nothing.
 */
#include "platform/runtime/Time.h"

#include <string>

#include "platform/runtime/Log.h"

namespace engine {

const FrameTime Time::Idle{};

void Time::Show(FrameTime* readings) {
  _writable = readings;
  _now = readings ? readings : &Idle;
}

bool Time::Writable(const char* setting) {
  if (_writable) return true;
  Log::Warning(std::string("Time::") + setting + " with no engine running is ignored");
  return false;
}

void Time::SetFixedDeltaTime(float step) {
  if (Writable("SetFixedDeltaTime")) _writable->fixedDeltaTime = step;
}

void Time::SetTimeScale(float scale) {
  // A negative scale is stored as 0, which stops scaled time.
  if (Writable("SetTimeScale")) _writable->timeScale = scale < 0 ? 0 : scale;
}

void Time::SetMaximumDeltaTime(float value) {
  if (Writable("SetMaximumDeltaTime")) _writable->maximumDeltaTime = value;
}

}  // namespace engine
