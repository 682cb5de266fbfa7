#pragma once
// The device's wall clock (date and time of day), for features that count time while the
// game is closed, such as offline income. The frame clock cannot serve them: it stops with
// the game. Every read goes through Now(), so tests can set the date and move it.
#include <chrono>
#include <functional>

namespace engine {

class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;
  using Source = std::function<TimePoint()>;

  static TimePoint Now();

  // Replaces where Now() reads; an empty source restores the system clock.
  static void SetSource(Source source);
  // Freezes the clock at a date; it then moves only through Set and Advance.
  static void Set(TimePoint time);
  // Moves a frozen clock (freezing it at the current time first if it is not frozen).
  // A negative amount sets the clock back, as a player changing the device date would.
  static void Advance(Duration amount);
  // Back to the system clock.
  static void Reset();
};

}  // namespace engine
