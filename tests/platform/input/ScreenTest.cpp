/*
 * Pins down how the static Screen settings take good and bad values, and which points a Rect
 * contains. The bad-value tests are tables: each row is applied to a known starting state, then
 * the result and the logged message are compared.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"

using namespace engine;

namespace {

// Screen keeps its state between tests, so it is reset on both sides: before for a known start,
// after so that later tests see the defaults.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, DefaultsToAPortraitPhoneWithNoInsets) {
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(Screen::Height(), 1280);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 320.f);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(ScreenTest, ANewResolutionResetsTheSafeArea) {
  // Gives the next call something to replace: the old inset is dropped, not scaled to the new
  // size.
  Screen::SetSafeArea({0, 34, 720, 1206});
  Screen::SetResolution(1080, 2340, 440);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 2340);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 440.f);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 2340));
  Screen::Reset();
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(ScreenTest, BadResolutionsAreRefusedAndBadDpiKeepsTheOldOne) {
  struct Case {
    int w, h;
    float dpi;
    int expectW, expectH;
    float expectDpi;
    const char* message;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A bad width or height refuses the whole call, so the valid dpi of 300 is dropped too and 320
  // stays. A bad dpi alone still lets 800x1200 through.
  const std::vector<Case> cases = {
      {0, 1280, 300, 720, 1280, 320, "refused resolution 0x1280"},
      {720, -5, 300, 720, 1280, 320, "refused resolution 720x-5"},
      {800, 1200, 0, 800, 1200, 320, "unknown dpi"},
      {800, 1200, nan, 800, 1200, 320, "unknown dpi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this, the 800x1200 of one row would carry over into the next.
    Screen::Reset();
    LogCapture log;
    Screen::SetResolution(c.w, c.h, c.dpi);
    EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    EXPECT_EQ(Screen::Width(), c.expectW);
    EXPECT_EQ(Screen::Height(), c.expectH);
    EXPECT_FLOAT_EQ(Screen::Dpi(), c.expectDpi);
  }
}

TEST_F(ScreenTest, SafeAreaIsKeptCutToTheScreenOrRefused) {
  struct Case {
    Rect given;
    Rect expected;
    const char* message;  // empty: nothing logged
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Cutting keeps the overlap: the area from (700, 1200) to (800, 1300) ends at (720, 1280),
  // leaving 20 by 80. An area with no overlap, no width, a negative width or an infinite one gives
  // the whole screen.
  const std::vector<Case> cases = {
      {{0, 0, 720, 1240}, {0, 0, 720, 1240}, ""},  // a 40-pixel notch at the top
      {{20, 30, 680, 1200}, {20, 30, 680, 1200}, ""},
      {{-10, 0, 740, 1300}, {0, 0, 720, 1280}, "cut to"},
      {{700, 1200, 100, 100}, {700, 1200, 20, 80}, "cut to"},
      {{800, 0, 100, 100}, {0, 0, 720, 1280}, "is not on the screen"},
      {{0, 0, 0, 1280}, {0, 0, 720, 1280}, "is not on the screen"},
      {{0, 0, -720, 1280}, {0, 0, 720, 1280}, "refused safe area"},
      {{0, 0, inf, 1280}, {0, 0, 720, 1280}, "refused safe area"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A start value unlike the expected ones shows that a refused area falls back to the whole
    // screen rather than keeping the previous area. It is set before the capture, so its own
    // messages do not count.
    Screen::SetSafeArea({5, 5, 5, 5});
    LogCapture log;
    Screen::SetSafeArea(c.given);
    EXPECT_EQ(Screen::SafeArea(), c.expected);
    if (*c.message)
      EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    else
      EXPECT_EQ(log.Text(), "");
  }
}

TEST(Rect, EdgesCentreAndContains) {
  Rect r(10, 20, 100, 50);
  EXPECT_FLOAT_EQ(r.xMin(), 10);
  EXPECT_FLOAT_EQ(r.xMax(), 110);
  EXPECT_FLOAT_EQ(r.yMin(), 20);
  EXPECT_FLOAT_EQ(r.yMax(), 70);
  EXPECT_EQ(r.center(), Vector2(60, 45));
  EXPECT_EQ(r.size(), Vector2(100, 50));
  EXPECT_EQ(r.position(), Vector2(10, 20));

  struct Case {
    Vector2 p;
    bool inside;
  };
  const std::vector<Case> cases = {
      {{10, 20}, true},     // the min corner is inside
      {{109.9f, 69.9f}, true},
      {{110, 40}, false},   // the max edges are outside, so neighbours never share a point
      {{50, 70}, false},
      {{9.9f, 40}, false},
      {{50, 19.9f}, false},
      {{60, 45}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
  // With the max edges outside, a zero width leaves no x that fits, not even the corner itself.
  EXPECT_FALSE(Rect().Contains({0, 0})) << "an empty rect holds nothing";
}

}  // namespace
