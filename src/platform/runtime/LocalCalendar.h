#pragma once
// Calendar days on the device's local time zone: features that pay once a day (daily
// rewards, daily missions) compare the days of device-clock times through this.
#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

class LocalCalendar {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct Date {
    int year = 1970;
    // 1 ... 12, 1 ... 31.
    int month = 1;
    int day = 1;
    // 1 ... 366.
    int dayOfYear = 1;
  };

  // The local date of a time; the epoch's date for a time the system cannot convert.
  static Date DateOf(TimePoint time);
  // A local wall-clock time; empty when the fields name no time.
  static std::optional<TimePoint> MakeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "YYYY-MM-DDTHH:MM:SS" (or "YYYY-MM-DD", midnight) as local time; empty for any other text.
  static std::optional<TimePoint> ParseLocal(std::string_view text);
};

}  // namespace engine
