/*
 * Converts between system clock times and local calendar fields with the C library, which applies
 * the device's time zone. ParseLocal only splits the text; MakeLocal decides whether the numbers
 * name a real date.
 */
#include "platform/runtime/LocalCalendar.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace engine {

LocalCalendar::Date LocalCalendar::DateOf(TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  // The C fields count years from 1900, and months and days of the year from 0: 124, 1, 29, 59
  // becomes 2024, 2, 29, 60.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_yday + 1};
}

std::optional<LocalCalendar::TimePoint> LocalCalendar::MakeLocal(int year, int month, int day, int hour, int minute,
                                                                  int second) {
  // Days up to 31 pass for any month here; the check after mktime catches the shorter months.
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime rolls 31 February over into March: such a date is refused instead.
  if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

std::optional<LocalCalendar::TimePoint> LocalCalendar::ParseLocal(std::string_view text) {
  const std::string s(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The extra %c detects leftover text: "2024-02-3x" has ten characters but fills four fields, not
  // three, and is refused.
  if (s.size() == 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) == 3)
    return MakeLocal(year, month, day);
  if (s.size() == 19 && s[10] == 'T' &&
      std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) == 6)
    return MakeLocal(year, month, day, hour, minute, second);
  return std::nullopt;
}

}  // namespace engine
