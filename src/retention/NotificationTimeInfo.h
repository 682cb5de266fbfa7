#pragma once
// When a reminder fires: first at FireDate, then TimesToShowCount - 1 more times, one
// RepeatInterval apart.
#include <algorithm>
#include <chrono>

struct NotificationTimeInfo {
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  TimePoint FireDate{};
  Duration RepeatInterval{};
  int TimesToShowCount = 1;

  NotificationTimeInfo() = default;
  explicit NotificationTimeInfo(TimePoint fireDate, int timesToShow = 1, Duration repeatInterval = Duration{})
      : FireDate(fireDate), RepeatInterval(repeatInterval), TimesToShowCount(std::max(1, timesToShow)) {}
};
