/*
 * Checks how local date text is parsed and turned into calendar fields. ParseLocal gives an
 * optional time point, which DateOf splits into year, month, day and day of the year. Text that
 * doesn't fit gives an empty optional, so callers have to test it before use.
 */
#include "platform/runtime/LocalCalendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::LocalCalendar;

TEST(LocalCalendarTest, ParsesLocalDatesAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    bool valid;
    // dayOfYear counts from 1: 25 December 2026 is 365 - 6 = 359, and 29 February 2024 is 31 + 29
    // = 60.
    int month, day, dayOfYear;
  };
  const std::vector<Case> cases = {
      {"2026-12-25T10:00:00", true, 12, 25, 359}, {"2026-12-25", true, 12, 25, 359},
      {"2024-02-29T23:59:59", true, 2, 29, 60},   {"2026-02-29T10:00:00", false, 0, 0, 0},
      {"2026-13-01T10:00:00", false, 0, 0, 0},    {"2026-12-25T24:00:00", false, 0, 0, 0},
      {"2026-12-25 10:00:00", false, 0, 0, 0},    {"2026-12-25T10:00:00Z", false, 0, 0, 0},
      {"tomorrow", false, 0, 0, 0},               {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = LocalCalendar::ParseLocal(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid);
    // Refused rows carry zeros that are never compared.
    if (!c.valid) continue;
    const LocalCalendar::Date date = LocalCalendar::DateOf(*parsed);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.dayOfYear, c.dayOfYear);
  }
}

TEST(LocalCalendarTest, TheDayChangesAtLocalMidnight) {
  const auto late = *LocalCalendar::ParseLocal("2026-12-31T23:59:59");
  EXPECT_EQ(LocalCalendar::DateOf(late).day, 31);
  // One second past 23:59:59 on 31 December moves day, month, year and day of the year together.
  const LocalCalendar::Date next = LocalCalendar::DateOf(late + std::chrono::seconds(1));
  EXPECT_EQ(next.year, 2027);
  EXPECT_EQ(next.month, 1);
  EXPECT_EQ(next.day, 1);
  EXPECT_EQ(next.dayOfYear, 1);
}

}  // namespace
