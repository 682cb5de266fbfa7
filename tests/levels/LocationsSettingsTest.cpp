/*
 * Checks how a catalogue of tutorial and regular locations turns an index into a location, a level
 * and a running level number. SetUp fills one LocationsSettings with five small locations, and the
 * expected numbers follow from their sizes. The current position is not kept in the settings but
 * read from StatisticsManager, so tests set the saved indices there first.
 */
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "levels/StatisticsManager.h"
#include "levels/LevelBase.h"
#include "levels/LocationsSettings.h"
#include "platform/runtime/Log.h"

namespace levels_test {
namespace {

// The levels are default-constructed and alike, so only their addresses tell them apart, and their
// links hold no template.
LocationInfo Location(const std::string& name, int levels) {
  LocationInfo location;
  location.LocationName = name;
  location.LocationLevels.resize(static_cast<size_t>(levels));
  return location;
}

// Two tutorial locations (1 and 2 levels), then three regular ones (3, 1 and 2 levels).
class LevelCatalogueTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    settings.TutorialLocationInfos() = {Location("T0", 1), Location("T1", 2)};
    settings.LocationInfos() = {Location("R0", 3), Location("R1", 1), Location("R2", 2)};
  }
  // The pointer leads into the settings' own list and is invalid once that list is cleared or
  // resized.
  LocationInfo* Tutorial(int i) { return &settings.TutorialLocationInfos()[static_cast<size_t>(i)]; }
  LocationInfo* Regular(int i) { return &settings.LocationInfos()[static_cast<size_t>(i)]; }
  LocationsSettings settings;
};

TEST_F(LevelCatalogueTest, TutorialsPlayOnceThenRegularLocationsRepeatInOrder) {
  struct Case {
    int index;
    const char* location;
    bool tutorial;
  };
  // Past the two tutorials the index folds over the three regular locations: 5 gives (5 - 2) % 3 =
  // 0, R0, and 9 gives 7 % 3 = 1, R1. A negative index is no tutorial and lands on R0.
  for (const Case& c : {Case{0, "T0", true}, Case{1, "T1", true}, Case{2, "R0", false}, Case{3, "R1", false},
                        Case{4, "R2", false}, Case{5, "R0", false}, Case{9, "R1", false}, Case{-1, "R0", false}}) {
    SCOPED_TRACE(testing::Message() << "index " << c.index);
    ASSERT_NE(settings.LocationByIndex(c.index), nullptr);
    EXPECT_EQ(settings.LocationByIndex(c.index)->LocationName, c.location);
    EXPECT_EQ(settings.IsTutorialIndex(c.index), c.tutorial);
  }
  // Repeats are not counted: 1 + 2 + 3 + 1 + 2 = 9.
  EXPECT_EQ(settings.LevelsCount(), 9);
}

TEST_F(LevelCatalogueTest, SavedIndicesPickTheCurrentLocationAndLevel) {
  StatisticsManager::Instance()->SetCurrentLocationIndex(2);
  StatisticsManager::Instance()->SetCurrentLocationLevelIndex(4);
  EXPECT_EQ(settings.CurrentLocation(), Regular(0));
  EXPECT_EQ(settings.NextLocation(), Regular(1));
  EXPECT_FALSE(settings.IsTutorialSequence());
  EXPECT_EQ(settings.CurrentLevelInfo(), &Regular(0)->LocationLevels[1]) << "4 folds to 1 in a location of 3";
  // Level 2 is what dropping the sign gives; wrapping from the end would give -2 + 3 = 1.
  EXPECT_EQ(settings.LevelByIndex(-2), &Regular(0)->LocationLevels[2]);
}

TEST_F(LevelCatalogueTest, LevelNumbersCountThroughTheWholeCatalogue) {
  EXPECT_EQ(settings.LevelNumber(Tutorial(0), &Tutorial(0)->LocationLevels[0]), 1);
  EXPECT_EQ(settings.LevelNumber(Tutorial(1), &Tutorial(1)->LocationLevels[1]), 3);
  EXPECT_EQ(settings.LevelNumber(Regular(0), &Regular(0)->LocationLevels[0]), 4);
  // Numbers start at 1 and the tutorials come first: 3 tutorial levels + 3 in R0 + 1 = 7.
  EXPECT_EQ(settings.LevelNumber(Regular(1), &Regular(1)->LocationLevels[0]), 7);
  EXPECT_EQ(settings.LevelNumber(Regular(2), &Regular(2)->LocationLevels[1]), 9);

  // Starts as true so that the false below must have been written by the call.
  bool isFounded = true;
  LocationInfo stranger = Location("X", 1);
  EXPECT_EQ(LocationsSettings::LevelIndexInLocation(settings.LocationInfos(), &stranger, &stranger.LocationLevels[0],
                                                    isFounded),
            6)
      << "an unknown location counts the whole list";
  EXPECT_FALSE(isFounded);
}

TEST_F(LevelCatalogueTest, LevelsWhoseLinksHoldNoTemplateAreReportedAndNeverFoundByName) {
  // Passed by reference and used both ways, so it starts at a real location to make the clearing
  // visible.
  LocationInfo* location = Regular(0);
  engine::LogCapture log;
  EXPECT_EQ(settings.LevelInfoByName("Level_Bridge", location), nullptr);
  EXPECT_EQ(location, nullptr) << "the location is cleared too";
  EXPECT_TRUE(log.Contains("not a level template")) << log.Text();
}

TEST_F(LevelCatalogueTest, CatalogueWithoutRegularLocationsReportsIndicesPastTheTutorial) {
  settings.LocationInfos().clear();
  engine::LogCapture log;
  // Index 2 is the first one past the two tutorials, and there is no regular location left to fold
  // it onto.
  EXPECT_EQ(settings.LocationByIndex(2), nullptr);
  EXPECT_TRUE(log.Contains("no regular location")) << log.Text();
  StatisticsManager::Instance()->SetCurrentLocationIndex(5);
  EXPECT_EQ(settings.CurrentLevelInfo(), nullptr);
}

}  // namespace
}  // namespace levels_test
