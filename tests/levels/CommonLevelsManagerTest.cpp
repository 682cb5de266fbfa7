/*
 * Runs the levels manager against a small catalogue written to a temporary content folder. A test
 * usually sets the saved position in the statistics singleton, makes a manager, then creates,
 * starts and finishes levels, and compares the saved counters and the recorded analytics events.
 * The position decides which level is built, and a win moves it on. Singletons and the scene are
 * shared state, so they are cleared after each test, and also between passes where one test makes
 * two managers.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "../utils/UtilsTestContent.h"
#include "CommonLevelsTestContent.h"
#include "core/GameContainer.h"
#include "levels/CameraController.h"
#include "levels/CommonLevelWithConnectors.h"
#include "levels/CommonLevelsManager.h"
#include "levels/StatisticsManager.h"
#include "platform/render/Camera.h"
#include "platform/resources/AssetIds.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "ui/CommonLevelTutorualUiComponent.h"

namespace common_levels_test {
namespace {

// The small catalogue of general-purpose levels of CommonLevelsTestContent.
class CommonLevelsManagerTest : public GameTestFixture {
 protected:
  // The content has to be in place before MakeManager() points a manager at the settings path.
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::Screen::Reset();
    content = std::make_unique<utils_test::TempContentRoot>();
    // Only a buffer: WriteAll() fills it and writes it out itself as the identifier map, so it can
    // be dropped afterwards.
    std::string guids;
    CommonLevelsTestContent::WriteAll([this](const std::string& file, const std::string& text) { content->Write(file, text); },
                                      guids);
  }
  void TearDown() override {
    // Singletons and scene objects go first, while the content they were built from still exists;
    // the base fixture is torn down last.
    SingletonRegistry::ResetAll();
    GameScene().Clear();
    content.reset();
    engine::Screen::Reset();
    GameTestFixture::TearDown();
  }

  // Sets the fields after the component is created, then returns whatever Instance() gives, so the
  // tests talk to the registered manager. Each call adds a subscription that writes to the same
  // events list.
  CommonLevelsManager* MakeManager(bool bonusCounter = false) {
    auto* manager = CreateWith<CommonLevelsManager>("CommonLevelsManager");
    std::vector<std::string> problems =
        ApplyFields(manager, {{"_currentLocationsSettings", std::string("@") + CommonLevelsTestContent::SettingsPath},
                              {"_useAnotherCounterForBonusLevel", bonusCounter}});
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    manager = CommonLevelsManager::Instance();
    manager->OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const CommonLevelsManager::EventData& data) { events.push_back({name, data}); });
    return manager;
  }
  // Plays the level the saved position points to, to a win or a loss.
  void Play(CommonLevelsManager* manager, bool isWin) {
    // Builds from the saved position, so the caller chooses the level through Statistics(). The
    // finished level stays current afterwards. A failed ASSERT here leaves only this helper, not
    // the calling test.
    manager->CreateLevel();
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    manager->StartLevel();
    RunSeconds(2.0);
    manager->CurrentLevel()->FinishLevel(isWin);
  }
  // Looked up on every call instead of being stored, because a test may reset the singletons
  // halfway through.
  static StatisticsManager* Statistics() { return StatisticsManager::Instance(); }

  struct SentEvent {
    std::string name;
    CommonLevelsManager::EventData data;
  };
  std::unique_ptr<utils_test::TempContentRoot> content;
  std::vector<SentEvent> events;
};

TEST_F(CommonLevelsManagerTest, APlayedOutPositionMovesOnToTheNextLocationWhenTheCurrentOneIsRead) {
  CommonLocationsSettings* catalogue = MakeManager()->CurrentLocationsSettings();
  ASSERT_NE(catalogue, nullptr);
  struct Case {
    int location, level;
    const char* expected;
    int savedLocation, savedLevel;
  };
  // Lessons has one level, so 0/1 is past its end and becomes 1/0, Meadow. Meadow has two, so 1/2
  // becomes 2/0, Harbour. Past Harbour the saved index goes on to 3 while the location returned is
  // Meadow again. Level 7 overshoots by more than level 1 but still moves just one location on, to
  // level 0.
  for (const Case& c : {Case{0, 0, "Lessons", 0, 0}, Case{0, 1, "Meadow", 1, 0}, Case{1, 1, "Meadow", 1, 1},
                        Case{1, 2, "Harbour", 2, 0}, Case{2, 1, "Meadow", 3, 0}, Case{2, 7, "Meadow", 3, 0}}) {
    SCOPED_TRACE(testing::Message() << "saved " << c.location << "/" << c.level);
    Statistics()->SetCurrentLocationIndex(c.location);
    Statistics()->SetCurrentLocationLevelIndex(c.level);
    // Not a plain getter: reading a played-out position also rewrites the saved indexes, which the
    // checks below rely on.
    CommonLocationInfo* location = catalogue->CurrentLocation();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->LocationName, c.expected);
    EXPECT_EQ(Statistics()->CurrentLocationIndex(), c.savedLocation);
    EXPECT_EQ(Statistics()->CurrentLocationLevelIndex(), c.savedLevel);
  }
  // One lesson, two Meadow levels and one Harbour level: tutorials are counted too.
  EXPECT_EQ(catalogue->LevelsCount(), 4);
  EXPECT_FALSE(catalogue->IsTutorialSequence()) << "index 3 folds into the regular list";
}

TEST_F(CommonLevelsManagerTest, ACatalogueOfEmptyLocationsIsReportedInsteadOfWalkedForever) {
  CommonLocationsSettings empty;
  // Two locations, neither with a level, so moving on from one to the next can never reach
  // anything playable.
  empty.LocationInfos().resize(2);
  // Has to exist before the call whose message it counts.
  engine::LogCapture log;
  EXPECT_NE(empty.CurrentLocation(), nullptr);
  EXPECT_EQ(log.Count("has no location with levels"), 1) << log.Text();
  // This manager is given no settings at all; it doesn't use the catalogue above. CreateLevel()
  // must then leave the current level null.
  auto* manager = CreateWith<CommonLevelsManager>("Empty");
  manager->CreateLevel();
  EXPECT_EQ(manager->CurrentLevel(), nullptr);
}

TEST_F(CommonLevelsManagerTest, LevelsAreFoundByTheirLinksNameAndARefreshCopiesTheTemplatesType) {
  CommonLocationsSettings* catalogue = MakeManager()->CurrentLocationsSettings();
  CommonLocationInfo* location = nullptr;
  CommonLevelInfo* bonus = catalogue->LevelInfoByName("Meadow_2", location);
  ASSERT_NE(bonus, nullptr);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->LocationName, "Meadow");
  // Numbering starts at 1 and runs through the tutorials: Lesson_1 is 1, Meadow_1 is 2, Meadow_2
  // is 3.
  EXPECT_EQ(catalogue->LevelNumber(location, bonus), 3);
  EXPECT_EQ(catalogue->LevelInfoByName("Lesson_1", location), nullptr) << "tutorials are not searched";
  // A miss also clears the output argument, which still held Meadow from the earlier search.
  EXPECT_EQ(location, nullptr);

  // The catalogue was written with Normal for this level while its template says Bonus, so the
  // change after Refresh() proves the copy.
  EXPECT_EQ(bonus->Type, "Normal");
  catalogue->Refresh();
  EXPECT_EQ(bonus->Type, "Bonus");
  // An unchanged link is not read again unless forced.
  bonus->Type = "Edited";
  catalogue->Refresh();
  EXPECT_EQ(bonus->Type, "Edited");
  catalogue->ForceRefresh();
  EXPECT_EQ(bonus->Type, "Bonus");
}

TEST_F(CommonLevelsManagerTest, ALevelIsBuiltStartedAndFinishedOnceWithItsEventsAndSavedProgress) {
  // Location 1 is Meadow, as index 0 is the tutorial location. The level index is left at its
  // start value, which gives Meadow_1.
  Statistics()->SetCurrentLocationIndex(1);
  CommonLevelsManager* manager = MakeManager();
  manager->CreateLevel();
  CommonLevel* level = manager->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->gameObject()->Name(), "Meadow_1");
  EXPECT_EQ(level->CurrentState(), CommonLevelState::Initialized);
  EXPECT_TRUE(events.empty()) << "building sends nothing";
  const CurrentLevelAnalyticsInfo& info = manager->CurrentLevelAnalytics();
  // Counts Lesson_1 before it, although that lesson was not played here.
  EXPECT_EQ(info.LevelNumber, 2);
  EXPECT_EQ(info.LevelName, "meadow_1");
  EXPECT_EQ(info.LevelCount, 1);
  EXPECT_EQ(info.LevelDiff, "easy");
  EXPECT_EQ(info.LevelType, "normal");
  EXPECT_EQ(info.LevelGameMode, "classic");

  manager->StartLevel();
  EXPECT_EQ(level->CurrentState(), CommonLevelState::Started);
  EXPECT_EQ(Statistics()->StartedLevelsCount(), 1);
  RunSeconds(3.0);
  level->FinishLevel(true);
  // The repeated finish must add neither an event nor a completed level.
  level->FinishLevel(true);
  // Fatal, because the two entries are indexed right below.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(events[0].data.size(), 8u);
  EXPECT_EQ(events[1].name, "level_finish");
  EXPECT_EQ(events[1].data["result"], "win");
  EXPECT_EQ(events[1].data["progress"], "100");
  EXPECT_EQ(events[1].data["time"], 3);
  EXPECT_EQ(manager->CompleteLevelTime(), 3);
  EXPECT_EQ(Statistics()->CompletedLevelsCount(), 1) << "a level finished twice counts once";
  // The win moves the saved level from 0 to 1, so the next build is Meadow_2.
  EXPECT_EQ(Statistics()->CurrentLocationLevelIndex(), 1);

  // A loss keeps the position; the next level replaces the old one.
  Play(manager, false);
  EXPECT_EQ(Statistics()->CurrentLocationLevelIndex(), 1);
  EXPECT_EQ(events.back().data["result"], "lose");
  // The old level is looked up by name only after a frame has passed, giving its removal time to
  // take effect.
  RunFrame();
  EXPECT_EQ(engine::GameObject::Find("Meadow_1"), nullptr) << "the old level is gone";
  EXPECT_EQ(manager->CurrentLevel()->gameObject()->Name(), "Meadow_2");
}

TEST_F(CommonLevelsManagerTest, BonusLevelsCountApartOnlyWhenTheManagerIsToldTo) {
  for (bool apart : {false, true}) {
    SCOPED_TRACE(apart);
    // Each pass needs a fresh registry and scene, since TearDown() runs only once, after both. The
    // reset comes before the statistics are set, or it would discard them.
    SingletonRegistry::ResetAll();
    GameScene().Clear();
    Statistics()->SetCurrentLocationIndex(1);
    // Position 1/1 is Meadow_2, the catalogue's only bonus level.
    Statistics()->SetCurrentLocationLevelIndex(1);
    Statistics()->SetCompletedLevelsCount(0);
    Statistics()->SetCompletedBonusLevelsCount(0);
    CommonLevelsManager* manager = MakeManager(apart);
    Play(manager, true);
    // The same win must raise exactly one of the two counters, depending on the flag.
    EXPECT_EQ(Statistics()->CompletedBonusLevelsCount(), apart ? 1 : 0);
    EXPECT_EQ(Statistics()->CompletedLevelsCount(), apart ? 0 : 1);
    // The location is played out: the next build is in Harbour.
    manager->CreateLevel();
    EXPECT_EQ(manager->CurrentLocationInfo()->LocationName, "Harbour");
  }
}

TEST_F(CommonLevelsManagerTest, TheContainerAndTheTutorialHintsFollowARunningLevelAndFallBackWithoutOne) {
  auto* container = CreateWith<GameContainer>("GameContainer");
  auto* tutorials = CreateWith<CommonLevelTutorualUiComponent>("Tutorials");
  // Both hint objects are created before the tutorial rows below refer to them by name.
  engine::GameObject* tap = engine::GameObject::Create("Tap");
  engine::GameObject* eight = engine::GameObject::Create("Eight");
  ASSERT_TRUE(ApplyFields(tutorials, {{"_levelTutorialInfos", engine::Json::array({{{"Type", "TapInput"}, {"Tutorial", "Tap"}},
                                                                                   {{"Type", "EightInput"}, {"Tutorial", "Eight"}}})}})
                  .empty());

  // No general-purpose level: nothing to answer, no tutorial.
  EXPECT_EQ(container->CameraController(), nullptr);
  EXPECT_EQ(container->MainCamera(), nullptr);
  EXPECT_EQ(container->CurrentLevelAnalyticsInfo(), nullptr);
  // With no level running, Show() has to leave both hints hidden.
  tutorials->Show();
  EXPECT_FALSE(tap->ActiveSelf());
  EXPECT_FALSE(eight->ActiveSelf());

  // No saved position is set, so the build below is Lesson_1, whose template asks for TapInput.
  CommonLevelsManager* manager = MakeManager();
  EXPECT_EQ(container->CameraController(), nullptr) << "a manager without a level answers nothing";
  manager->CreateLevel();
  CommonLevel* level = manager->CurrentLevel();
  ASSERT_NE(level, nullptr);
  // Fatal, because the camera controller is dereferenced just below.
  ASSERT_NE(level->CameraController(), nullptr);
  EXPECT_EQ(container->CameraController(), level->CameraController());
  EXPECT_EQ(container->MainCamera(), level->CameraController()->CurrentCamera());
  EXPECT_EQ(container->PlayableGameCenterPoint(), level->CameraController()->transform());
  EXPECT_EQ(container->DefaultSpawnObjectsRoot(), level->SpawnObjectsRoot());
  // Compares addresses: the container must hand out the manager's own record, not a copy.
  EXPECT_EQ(container->CurrentLevelAnalyticsInfo(), &manager->CurrentLevelAnalytics());
  tutorials->Show();
  EXPECT_TRUE(tap->ActiveSelf()) << "the lesson asks for the tap tutorial";
  EXPECT_FALSE(eight->ActiveSelf());

  // The manager gone: back to no answers.
  engine::Object::Destroy(manager->gameObject());
  // The container is asked again only after a frame has passed since the manager was destroyed.
  // From here on the test must not use the manager pointer.
  RunFrame();
  EXPECT_EQ(container->CameraController(), nullptr);
  EXPECT_EQ(container->DefaultSpawnObjectsRoot(), nullptr);
}

}  // namespace
}  // namespace common_levels_test
