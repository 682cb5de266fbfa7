/*
 * Checks how the window's place is saved to the preferences and how a saved place is fitted to the
 * displays present now. Save() and Load() are tried across two sets of stores on one folder, as
 * two runs would be. Fit() is tried on a table of cases, in which a position without a value means
 * the old spot can't be used.
 */
#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "app/WindowPlacement.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SaveStore.h"

namespace {

TEST(WindowPlacementTest, ThePlaceIsKeptInThePreferencesForTheNextRun) {
  TempFolder folder;
  {
    // The block ends the first run's stores before new ones open the same folder.
    engine::SaveStore saves(folder.Path());
    engine::PrefsStore prefs(saves);
    EXPECT_FALSE(WindowPlacement::Load(prefs)) << "a first run has no place";
    WindowPlacement::Save(prefs, {120, 80, 500, 900});
    // A window squeezed to nothing is not kept over the last good place.
    WindowPlacement::Save(prefs, {0, 0, 10, 10});
  }
  engine::SaveStore saves(folder.Path());
  engine::PrefsStore prefs(saves);
  EXPECT_EQ(WindowPlacement::Load(prefs), (WindowRect{120, 80, 500, 900}));
  // Only the width is spoiled; one bad side is enough for Load() to give nothing.
  prefs.SetInt(WindowPlacement::WidthKey, 3);
  EXPECT_FALSE(WindowPlacement::Load(prefs)) << "a broken size is no place";
}

TEST(WindowPlacementTest, AKeptPlaceIsFittedToTodaysDisplays) {
  // The second display starts at x = 1920. A window that hangs over the bottom is moved up, to y =
  // 1040 - 960 = 80, and one too tall is cut, from 1400 to 1024, which leaves y at 0.
  const std::vector<WindowRect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowRect kept;
    std::vector<WindowRect> displays;
    WindowPlacement::Fitted expected;
  } cases[] = {
      {"on the first display", {100, 50, 540, 960}, two, {540, 960, 100, 50}},
      {"on the second display", {2000, 20, 540, 960}, two, {540, 960, 2000, 20}},
      {"hanging over the bottom edge", {100, 400, 540, 960}, two, {540, 960, 100, 80}},
      {"taller than its display", {2000, 0, 540, 1400}, two, {540, 1024, 2000, 0}},
      {"on a display unplugged since", {4000, 100, 540, 960}, two, {540, 960, std::nullopt, std::nullopt}},
      {"bigger than the only display left", {4000, 100, 2000, 2000}, {{0, 0, 800, 600}}, {800, 600, std::nullopt, std::nullopt}},
      {"with no display known", {10, 10, 540, 960}, {}, {540, 960, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    const WindowPlacement::Fitted fitted = WindowPlacement::Fit(c.kept, c.displays);
    EXPECT_EQ(fitted.width, c.expected.width) << c.name;
    EXPECT_EQ(fitted.height, c.expected.height) << c.name;
    EXPECT_EQ(fitted.x, c.expected.x) << c.name;
    EXPECT_EQ(fitted.y, c.expected.y) << c.name;
  }
}

}  // namespace
