/*
 * Keeps one replaceable time source for the whole process, with the system clock as the fallback
 * when none is set. A frozen date is just a source that reads a stored time.
 */
#include "platform/runtime/DeviceClock.h"

#include <optional>
#include <utility>

namespace engine {

namespace {

DeviceClock::Source& CurrentSource() {
  static DeviceClock::Source source;
  return source;
}

std::optional<DeviceClock::TimePoint>& FrozenTime() {
  static std::optional<DeviceClock::TimePoint> frozen;
  return frozen;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::Now() {
  if (const Source& source = CurrentSource()) return source();
  return std::chrono::system_clock::now();
}

void DeviceClock::SetSource(Source source) {
  // Forgets the frozen date, so a later Advance starts from the new source.
  FrozenTime().reset();
  CurrentSource() = std::move(source);
}

void DeviceClock::Set(TimePoint time) {
  FrozenTime() = time;
  CurrentSource() = [] { return *FrozenTime(); };
}

void DeviceClock::Advance(Duration amount) {
  // Successive calls add up: frozen at 10:00, two advances of one hour give 12:00.
  const TimePoint base = FrozenTime() ? *FrozenTime() : Now();
  Set(base + amount);
}

void DeviceClock::Reset() { SetSource({}); }

}  // namespace engine
