// The level flow on the shipped catalogue: which level the saved progress builds, how the
// scene is dressed, the match start through the input area, a loss and a win with their
// slow motion, pauses, saved counters and analytics payloads, and what comes next.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameScenario.h"
#include "characters/CharacterKillType.h"
#include "characters/DragInfo.h"
#include "characters/ICharacterCollision.h"
#include "characters/InputReaderBase.h"
#include "characters/RunningCharacter.h"
#include "core/GameStateManager.h"
#include "levels/LocationsSettings.h"
#include "levels/LocationInfo.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHapticsBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Time.h"

namespace scenario {
namespace {

using Payload = LevelsManager::EventData;

// Each test gets a fresh fixture, so both vectors start empty. A test that needs them calls Listen
// after Start and before the action it watches; indexes such as events[0] count from that moment,
// not from the launch of the game.
class LevelFlowTest : public GameScenario {
 protected:
  void Listen() {
    // The payload is copied into the vector. That matters because the manager's own start payload
    // reads as null once it has been sent, while the tests examine the copy afterwards.
    LevelsManager::Instance()->OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Payload& data) { events.emplace_back(name, data); });
    LevelsManager::Instance()->OnResultShown.Subscribe([this](bool isWin) { results.push_back(isWin); });
  }
  // Returns the keys in the payload's own iteration order, so comparing the result with a list
  // checks order as well as names. StartKeys is not alphabetical, so the match holds only while
  // the payload keeps insertion order.
  static std::vector<std::string> Keys(const Payload& data) {
    std::vector<std::string> keys;
    for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
    return keys;
  }

  std::vector<std::pair<std::string, Payload>> events;
  std::vector<bool> results;
};

// The order here is part of the expectation. The finish payload must begin with these same eight
// keys and then add progress, time and result, so a key added to the start event has to be added
// here at its exact place.
const std::vector<std::string> StartKeys = {"level_number", "level_name", "level_count", "level_diff",
                                            "level_loop",   "level_random", "level_type", "game_mode"};

TEST_F(LevelFlowTest, AFreshGameBuildsTheFirstTutorialLevelAndDressesTheScene) {
  Start();
  EXPECT_EQ(Level()->LevelName(), "Tutorial_1");
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Menu);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);

  const LocationInfo* location = LevelsManager::Instance()->CurrentLocationInfo();
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->LocationName, "Training Grounds");
  // The scene is compared with the location's own data instead of fixed numbers, so retuning a
  // colour or the fog distance in the catalogue does not break the test, while forgetting to apply
  // it does.
  EXPECT_EQ(engine::RenderSettings::GetAmbientLight(), location->EnvironmentColor);
  EXPECT_EQ(engine::RenderSettings::IsFogEnabled(), location->FogConfiguration.IsFog);
  EXPECT_EQ(engine::RenderSettings::GetFogEndDistance(), location->FogConfiguration.End);
  ASSERT_TRUE(location->SkyboxMaterial);
  EXPECT_EQ(engine::RenderSettings::GetSkyboxTopColor(), location->SkyboxMaterial->GetColor());
  EXPECT_EQ(engine::RenderSettings::GetSkyboxBottomColor(), location->SkyboxMaterial->GetHorizonColor());

  // The payload is ready while the game is still in the menu and waits there until the match
  // starts. Its level_number counts from 1, and its level_name is the lower-case form of
  // LevelName().
  const Payload& start = LevelsManager::Instance()->StartLevelEventData();
  EXPECT_EQ(Keys(start), StartKeys);
  EXPECT_EQ(start["level_number"], 1);
  EXPECT_EQ(start["level_name"], "tutorial_1");
  EXPECT_EQ(start["level_count"], 1);
  EXPECT_EQ(start["level_diff"], "easy");
  EXPECT_EQ(start["level_loop"], 1);
  EXPECT_EQ(start["level_random"], false);
  EXPECT_EQ(start["level_type"], "normal");
  EXPECT_EQ(start["game_mode"], "classic");
}

TEST_F(LevelFlowTest, APressOnTheInputAreaStartsTheMatchOnce) {
  Start();
  Listen();
  PressToStart();
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Match);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Game);
  EXPECT_EQ(StatisticsManager::Instance()->StartedLevelsCount(), 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "level_start");
  EXPECT_EQ(events[0].second["level_name"], "tutorial_1");
  EXPECT_TRUE(LevelsManager::Instance()->StartLevelEventData().is_null()) << "the payload is sent once";

  // Lifting and pressing again only steers.
  finger.Release(0);
  // The release gets two frames of its own, so that the next press arrives as a new touch. The
  // event list and the started counter must then stay at 1.
  Frames(2);
  PressToStart();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(StatisticsManager::Instance()->StartedLevelsCount(), 1);
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Match);
}

TEST_F(LevelFlowTest, AClusterOfNeutralsJoinsInOneFrame) {
  Start();
  PressToStart();
  ASSERT_EQ(Crowd()->CharactersCount(), 1);
  // The first group of the track stands in three lanes right ahead of the crowd.
  ASSERT_TRUE(FramesUntil([&] { return Crowd()->CharactersCount() > 1; }, 600)) << "never reached the group";
  // The wait above ends on the first frame with more than one member. If the three neutrals joined
  // over several frames, the count here would be 2 or 3, so 1 + 3 = 4 proves a single-frame join.
  EXPECT_EQ(Crowd()->CharactersCount(), 4) << "the whole group of three joined in the same frame";
  // Each recruit pulses with the crowd's authored kind (Light in the level template).
  const auto& played = static_cast<engine::NullHapticsBackend&>(session->Haptics().Backend()).Played();
  // Only Light pulses are counted, one for each recruit. The cast above is unchecked and relies on
  // the scenario session running on the null haptics backend, which records what was played.
  EXPECT_EQ(std::count(played.begin(), played.end(), engine::HapticImpact::Light), 3);
}

TEST_F(LevelFlowTest, ACrowdLostAt40PercentLosesWithThatMultiplierAndTheSameLevelComesBack) {
  Start();
  Listen();
  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return Level()->Progress() >= 0.4f; }));
  // The progress is read before the crowd dies, so that the multiplier can be compared with the
  // exact value at that moment. The looser check against 0.4 allows for the wait stopping on the
  // first frame at or just past 40 percent.
  const float progress = Level()->Progress();
  KillTheCrowd();
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::FinishedLose);
  EXPECT_NEAR(Level()->CoinsMultiplier(), 0.4f, 0.01f);
  EXPECT_FLOAT_EQ(Level()->CoinsMultiplier(), progress);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Finish);

  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].first, "level_finish");
  std::vector<std::string> finishKeys = StartKeys;
  for (const char* key : {"progress", "time", "result"}) finishKeys.push_back(key);
  EXPECT_EQ(Keys(events[1].second), finishKeys);
  // Progress is sent as text holding a rounded whole percentage: 0.403 becomes 40.3, is rounded to
  // 40 and is sent as "40".
  EXPECT_EQ(events[1].second["progress"], std::to_string(static_cast<int>(std::lround(progress * 100))));
  EXPECT_EQ(events[1].second["result"], "lose");

  // Slow motion, then after the real-time pause the result with the time scale restored.
  Frames(30);
  EXPECT_LT(engine::Time::TimeScale(), 0.5f);
  ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, 200));
  // Comparing the whole vector also proves that the result was announced exactly once so far.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(StatisticsManager::Instance()->CompletedLevelsCount(), 0);

  // What the result screen does on "retry": the same level, counted as a new start.
  Level()->PreClear();
  // The old level is cleared before the new one is created, and one frame runs before the new one
  // is read. Level() is called again afterwards instead of keeping a pointer to the level that was
  // just lost.
  LevelsManager::Instance()->CreateLevel();
  Frame();
  EXPECT_EQ(Level()->LevelName(), "Tutorial_1");
  EXPECT_EQ(LevelsManager::Instance()->StartLevelEventData()["level_count"], 2);
}

TEST_F(LevelFlowTest, WinningTheLastLevelOfALocationMovesOnToTheNextLocation) {
  // The saved position is location 0, level index 1, which is the second tutorial level. It has to
  // be written before Start, because the level is built from the saved progress.
  SaveProgress(0, 1);
  Start();
  Listen();
  EXPECT_EQ(Level()->LevelName(), "Tutorial_2");
  PressToStart();
  Level()->FinishLevel(true);
  EXPECT_EQ(events.back().second["result"], "win");
  ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, 300));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(StatisticsManager::Instance()->CompletedLevelsCount(), 1);
  // Index 2 is one past the end of a location whose levels are 0 and 1. The win only advances the
  // index; the roll-over to location 1, level 0 is seen after CreateLevel, as the checks below
  // show.
  EXPECT_EQ(StatisticsManager::Instance()->CurrentLocationLevelIndex(), 2);

  Level()->PreClear();
  LevelsManager::Instance()->CreateLevel();
  Frame();
  EXPECT_EQ(Level()->LevelName(), "Level_1");
  EXPECT_EQ(StatisticsManager::Instance()->CurrentLocationIndex(), 1);
  EXPECT_EQ(StatisticsManager::Instance()->CurrentLocationLevelIndex(), 0);
  EXPECT_EQ(LevelsManager::Instance()->CurrentLocationInfo()->LocationName, "Sunny Valley");
  EXPECT_EQ(LevelsManager::Instance()->StartLevelEventData()["level_number"], 3)
      << "the first regular level follows the two tutorial levels";
}

TEST_F(LevelFlowTest, TheLoopCountGrowsOnceTheWholeCatalogueIsCompleted) {
  // The catalogue's size, tutorials included.
  Start();
  // The size can only be read from a running game, so a first session is started just for this and
  // then dropped, leaving the loop free to save other progress and start again.
  const int levels = LevelsManager::Instance()->CurrentLocationsSettings()->LevelsCount();
  session.reset();
  ASSERT_GT(levels, 1);
  // The loop number is the completed count divided by the catalogue size, rounded down, plus 1.
  // With 12 levels, 11 completed gives 1, 12 gives 2 and 25 gives 3. With a single level the last
  // case would give 4, which is why the size must be above 1.
  for (const auto& [completed, loop] :
       std::vector<std::pair<int, int>>{{levels - 1, 1}, {levels, 2}, {2 * levels + 1, 3}}) {
    SCOPED_TRACE(completed);
    SaveProgress(1, 0, completed);
    Start();
    EXPECT_EQ(LevelsManager::Instance()->StartLevelEventData()["level_loop"], loop);
    session.reset();
  }
}

TEST_F(LevelFlowTest, ABoostTakenDuringAnotherEndsWithTheFirst) {
  Start();
  PressToStart();
  LevelBoostController* boost = Level()->BoostController();
  ASSERT_NE(boost, nullptr);
  const float normalFov = boost->CurrentCameraFov();
  Level()->ActivateBoost(3.f);
  EXPECT_TRUE(Crowd()->IsAutoRun());
  for (const auto& member : Crowd()->CurrentCharacters())
    EXPECT_EQ(member->CharacterCollisionController()->CharacterCollisionState(), ChartacterCollisionState::Tank);
  // The clock is read with no frame between it and the activation, so every time below is measured
  // from the start of the first boost.
  const float started = engine::Time::TimeSinceStart();
  ASSERT_TRUE(FramesUntil([&] { return engine::Time::TimeSinceStart() - started >= 2.f; }));
  const float widened = boost->CurrentCameraFov();
  EXPECT_GT(widened, normalFov + 5.f) << "the view widens while boosted";
  Level()->ActivateBoost(3.f);
  ASSERT_TRUE(FramesUntil([&] { return !boost->IsBoostActive(); }));
  // The second boost begins about 2 seconds in. Had it restarted or extended the first, the end
  // would come near 5 seconds, far outside the tolerance around 3.
  EXPECT_NEAR(engine::Time::TimeSinceStart() - started, 3.f, 0.05f) << "the first boost's end ends both";
  EXPECT_FALSE(Crowd()->IsAutoRun());
  for (const auto& member : Crowd()->CurrentCharacters())
    EXPECT_EQ(member->CharacterCollisionController()->CharacterCollisionState(), ChartacterCollisionState::Default);
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

TEST_F(LevelFlowTest, AHeldSidewaysDragFadesBy0_9875EveryPhysicsStep) {
  Start();
  PressToStart();
  InputReaderBase* reader = Crowd()->CrowdInputReader();
  ASSERT_NE(reader, nullptr);
  std::vector<float> offsets;
  reader->OnDrag.Subscribe([&](const DragInfo& drag) { offsets.push_back(drag.Offset.x); });
  const engine::Vector2 pressed(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f);
  finger.MoveTo(0, pressed + engine::Vector2(100.f, 0.f));
  Frames(30);
  ASSERT_GT(offsets.size(), 10u);
  // The first drag after the move sees nearly the whole 100 pixels; each later one keeps
  // 98.75 % of the one before, while the crowd steers right.
  size_t first = 0;
  while (first < offsets.size() && offsets[first] < 50.f) ++first;
  // Guarantees at least five drags after the first large one, so the ratio check below cannot pass
  // for want of samples.
  ASSERT_LT(first + 5, offsets.size());
  // The limit leaves room for a few fades before the first reading: four of them bring 100 down to
  // about 95.09, a fifth would fall below 95.
  EXPECT_GT(offsets[first], 95.f);
  // The finger stays still after its single move, so the fading alone changes the offset: 100,
  // then 98.75, then about 97.52. Checking ratios instead of values makes the test independent of
  // how large the first reading was.
  for (size_t i = first + 1; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i] / offsets[i - 1], 0.9875f, 1e-4f) << i;
  EXPECT_GT(Crowd()->ControlPoint()->Position().x, 0.1f);
}

}  // namespace
}  // namespace scenario
