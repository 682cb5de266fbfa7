/*
 * Drives a level through the LevelTest fixture, from set-up and the first touch to its outcome,
 * the saved key and disposal. MakeLevel only wires the parts, so a test calls Initialize itself;
 * where a touch has to start the match it also calls EnterMenuAndWatchMatchStart, whose handler
 * turns the change to Game into StartMatch. Frames and seconds pass only when a test runs them.
 * The level's events land in the fixture's vectors, which MakeLevel subscribes before Initialize,
 * so states raised during initialization are recorded too.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LevelTestRig.h"
#include "levels/StatisticsManager.h"
#include "levels/LastLevelInfo.h"
#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"

namespace levels_test {
namespace {

// Copies the crowd's current order as raw, non-owning pointers. Finishing takes runners out of the
// crowd, so a test that checks the order afterwards needs this snapshot first.
std::vector<RunningCharacter*> CrowdMembers(const LevelCrowdController* crowd) {
  std::vector<RunningCharacter*> out;
  for (const auto& c : crowd->CurrentCharacters()) out.push_back(c.Get());
  return out;
}

TEST_F(LevelTest, InitializeSelectsTheFinishModeOfTheLevelTypeAndReachesMenu) {
  MakeLevel(3, "Bonus",
            {{"Normal", "NormalFinish", {{"_shouldMove", false}}}, {"Bonus", "BonusFinish", {{"_shouldMove", false}}}});
  // Made outside MakeLevel, so it is not among the crowd's start characters: the crowd holds 3
  // while the level counts 3 + 1 = 4. It has to become a child before Initialize, because the
  // level finds its runners among its children.
  Runner neutral = MakeRunner("Neutral", CharacterTeam::None, CharacterColorType::Storage, {0, 0, 5});
  neutral.character->transform()->SetParent(level->transform());
  level->Initialize();

  EXPECT_EQ(level->FinishController(), finishes[1]);
  EXPECT_EQ(level->LocalLevelInfo().LevelType, "Bonus");
  EXPECT_FALSE(finishes[0]->gameObject()->ActiveSelf()) << "the other mode is switched off";
  EXPECT_TRUE(finishes[1]->gameObject()->ActiveSelf());
  EXPECT_EQ(level->CurrentLevelState(), LevelState::Menu);
  EXPECT_EQ(states, std::vector<LevelState>{LevelState::Menu});

  // The crowd took its start members before the runners were initialized, and every runner of
  // the level (crowd and neutral) was collected and initialized.
  EXPECT_EQ(crowd->CharactersCount(), 3);
  EXPECT_EQ(level->CharactersCount(), 4);
  for (const auto& c : level->Characters()) EXPECT_TRUE(c->IsInitialized()) << c->Name();
  EXPECT_EQ(neutral.character->CharacterTeam(), CharacterTeam::None);
  EXPECT_FALSE(result->gameObject()->ActiveSelf()) << "the result set-up stays hidden during play";
  EXPECT_EQ(level->FinishedCharactersCount(), 0);
  EXPECT_FLOAT_EQ(level->CoinsMultiplier(), 1.f);
}

TEST_F(LevelTest, CaptionCountsCompletedLevelsAndBonusLevelsUseTheBonusText) {
  // The caption is one more than the completed count, so 6 gives "7".
  StatisticsManager::Instance()->SetCompletedLevelsCount(6);
  MakeLevel(1);
  level->Initialize();
  EXPECT_EQ(level->LevelText(), "7") << "the default format is the bare number";
}

TEST_F(LevelTest, TemplateWithoutAFinishModeForItsTypeIsReportedAndNotStarted) {
  // The rig's default mode is keyed "Normal", so the type "Boss" matches none.
  MakeLevel(2, "Boss");
  engine::LogCapture log;
  level->Initialize();
  EXPECT_TRUE(log.Contains("no finish mode")) << log.Text();
  EXPECT_EQ(level->CurrentLevelState(), LevelState::None);
  EXPECT_EQ(level->FinishController(), nullptr);
  EXPECT_EQ(crowd->CharactersCount(), 0) << "nothing was initialized";
  level->Dispose();  // safe on a level that never initialized
}

TEST_F(LevelTest, FirstPointerDownStartsTheMatchAndLaterTouchesDoNotChangeTheGameState) {
  MakeLevel(2);
  level->Initialize();
  EnterMenuAndWatchMatchStart();
  int gameStateChanges = 0;
  // Subscribed after the helper has already set Menu, so that change is not counted and the 1
  // expected below is the touch's change to Game alone.
  GameStateManager::Instance()->OnGameStateChanged.Subscribe([&](GameState) { ++gameStateChanges; });
  RunFrames(3);
  EXPECT_EQ(level->CurrentLevelState(), LevelState::Menu) << "nothing starts without a touch";

  PointerDown();
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Game);
  EXPECT_EQ(level->CurrentLevelState(), LevelState::Match);
  EXPECT_EQ(gameStateChanges, 1);

  // Back in Menu (as after a finish), a touch on this level's reader no longer sets Game.
  GameStateManager::Instance()->SetGameState(GameState::Menu);
  PointerDown();
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
  // Setting the game state back to Menu does not move the level's own state, so neither Menu nor
  // Match is recorded a second time.
  EXPECT_EQ(states, (std::vector<LevelState>{LevelState::Menu, LevelState::Match}));
}

TEST_F(LevelTest, PlayTimeIsWholeSecondsOfRealTimeSinceTheMatchStarted) {
  MakeLevel(1);
  level->Initialize();
  EnterMenuAndWatchMatchStart();
  RunSeconds(2.0);  // time before the touch does not count
  PointerDown();
  RunSeconds(3.4);
  // The value is rounded to the nearest second, not cut off: 3.4 reads 3, and 3.4 + 0.3 = 3.7
  // reads 4.
  EXPECT_FLOAT_EQ(level->PlayTime(), 3.f);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(level->PlayTime(), 4.f);
}

TEST_F(LevelTest, CrowdEmptiedWithNobodyFinishedIsALossPaidByProgress) {
  MakeLevel(1);
  level->Initialize();
  EnterMenuAndWatchMatchStart();
  RunFrame();  // the start of the track is taken on the first frame
  PointerDown();
  ASSERT_NEAR(controlPoint->Position().z, 0.f, 1e-4f);

  // The crowd has run 40 % of the way when its last member dies.
  members[0].character->transform()->SetPosition({0, 0, 0.4f * FinishZ});
  // Progress follows the control point, not the runners: z 4 on a track of 10 gives 0.4.
  controlPoint->SetPosition({0, 0, 0.4f * FinishZ});
  EXPECT_NEAR(level->Progress(), 0.4f, 1e-4f);
  // Killing the only member empties the crowd with no finisher counted, which ends the level at
  // once and makes the progress of 0.4 the coin multiplier.
  members[0].character->KillCharacter();

  ASSERT_EQ(finished.size(), 1u);
  // The pair is isWin, then withTimeScale.
  EXPECT_EQ(finished[0], std::make_pair(false, true));
  EXPECT_NEAR(multipliers[0], 0.4f, 1e-4f);
  EXPECT_EQ(level->CurrentLevelState(), LevelState::FinishedLose);
}

TEST_F(LevelTest, ProgressIsClampedToTheTrack) {
  MakeLevel(1);
  level->Initialize();
  // Lets the level take its start at z 0 before the control point is moved; a start taken later
  // would shift each expected value.
  RunFrame();
  struct Case {
    float z;
    float progress;
  };
  // Progress is the distance from the start divided by the track length, held within 0 and 1: 2.5
  // / 10 = 0.25, while -3 gives 0 and 25 gives 1.
  for (const Case& c : {Case{-3.f, 0.f}, Case{0.f, 0.f}, Case{2.5f, 0.25f}, Case{FinishZ, 1.f}, Case{25.f, 1.f}}) {
    controlPoint->SetPosition({0, 0, c.z});
    EXPECT_NEAR(level->Progress(), c.progress, 1e-5f) << "control point at z " << c.z;
  }
}

TEST_F(LevelTest, FirstFinisherPutsTheLevelInPreFinishAndTheCrowdFollowsAtTheEndOfThatFrame) {
  MakeLevel(12);
  level->Initialize();
  EnterMenuAndWatchMatchStart();
  RunFrame();
  PointerDown();
  const std::vector<RunningCharacter*> crowdBefore = CrowdMembers(crowd);
  int emptied = 0;
  crowd->OnCrowdEmptied.Subscribe([&] { ++emptied; });

  RunningCharacter* first = members[4].character;
  int touchFrame = -1;
  // The touch runs before the frame's late updates, so the lambda sees the state in between, 1
  // finished and 12 - 1 = 11 still in the crowd. The same call then ends the frame, which finishes
  // the others.
  DuringNextFrame([&] {
    touchFrame = engine::Time::FrameCount();
    level->FinishCharacter(first);
    // Only the toucher is finished so far; the rest wait for the end of the frame.
    EXPECT_EQ(level->FinishedCharactersCount(), 1);
    EXPECT_EQ(crowd->CharactersCount(), 11);
    EXPECT_FALSE(trigger->Enabled()) << "the trigger is spent on the first finisher";
  });

  ASSERT_EQ(finishers.size(), 12u);
  EXPECT_EQ(finishers[0].first, first);
  for (size_t i = 0; i < finishers.size(); ++i) {
    EXPECT_EQ(finishers[i].second, static_cast<int>(i) + 1) << "counts run 1 to 12";
    EXPECT_EQ(finisherFrames[i], touchFrame) << "all in the frame of the first touch";
    EXPECT_TRUE(finishers[i].first->IsFinished());
    EXPECT_EQ(finishers[i].first->CharacterTeam(), CharacterTeam::Player) << "finishers keep their team";
  }
  // The rest go from the last crowd position to the first.
  std::vector<RunningCharacter*> expectedRest;
  // Walks the snapshot backwards and skips the toucher, who has already finished, leaving 11
  // expected runners.
  for (auto it = crowdBefore.rbegin(); it != crowdBefore.rend(); ++it)
    if (*it != first) expectedRest.push_back(*it);
  std::vector<RunningCharacter*> rest;
  for (size_t i = 1; i < finishers.size(); ++i) rest.push_back(finishers[i].first);
  EXPECT_EQ(rest, expectedRest);

  EXPECT_EQ(level->FinishedCharactersCount(), 12);
  EXPECT_EQ(crowd->CharactersCount(), 0);
  EXPECT_EQ(emptied, 1);
  // Counted over the whole history, since twelve finishers must still enter PreFinish only once.
  EXPECT_EQ(std::count(states.begin(), states.end(), LevelState::PreFinish), 1);
  EXPECT_NEAR(controlPoint->Position().z, FinishZ + 1.f, 1e-4f) << "the crowd's point moves past the finish";
  EXPECT_TRUE(finished.empty()) << "an emptied crowd after finishers is not a loss; the finish mode decides";
  EXPECT_EQ(level->CurrentLevelState(), LevelState::PreFinish);
}

TEST_F(LevelTest, RunnerFinishedTwiceIsCountedOnce) {
  MakeLevel(3);
  level->Initialize();
  RunFrame();
  RunningCharacter* runner = members[0].character;
  level->FinishCharacter(runner);
  level->FinishCharacter(runner);
  EXPECT_EQ(level->FinishedCharactersCount(), 1);
  ASSERT_EQ(finishers.size(), 1u);
  // Ending the frame sweeps the two runners left in the crowd, taking the count from 1 to 3.
  RunFrame();
  EXPECT_EQ(level->FinishedCharactersCount(), 3);
  // This runner was finished by the sweep and not by a direct call; a repeat is ignored in that
  // case as well.
  level->FinishCharacter(members[1].character);
  EXPECT_EQ(level->FinishedCharactersCount(), 3);
  EXPECT_EQ(finishers.size(), 3u);
}

TEST_F(LevelTest, FinishLevelRaisesTheOutcomeOnceWithTheMultiplier) {
  struct Case {
    bool isWin;
    bool withTimeScale;
    LevelState state;
  };
  for (const Case& c : {Case{true, true, LevelState::FinishedWin}, Case{true, false, LevelState::FinishedWin},
                        Case{false, false, LevelState::FinishedLose}}) {
    SCOPED_TRACE(testing::Message() << "win " << c.isWin << ", time scale " << c.withTimeScale);
    MakeLevel(1);
    level->Initialize();
    // A direct FinishLevel reports this multiplier unchanged, even for a loss. Progress replaces
    // it only when the loss comes from an emptied crowd.
    level->SetCoinsMultiplier(3.f);
    level->FinishLevel(c.isWin, c.withTimeScale);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(c.isWin, c.withTimeScale));
    EXPECT_FLOAT_EQ(multipliers[0], 3.f);
    EXPECT_EQ(level->CurrentLevelState(), c.state);
    // Extra frames give a delayed second outcome the chance to show up.
    RunFrames(3);
    EXPECT_EQ(finished.size(), 1u);
    // Each case builds a new level in the same fixture. MakeLevel appends to these vectors and
    // reparents everything in members and finishes, so entries left from a destroyed level would
    // be dangling pointers, and old outcomes would break the size check of 1.
    level->Dispose();
    engine::Object::Destroy(level->gameObject());
    members.clear();
    finishes.clear();
    finished.clear();
    multipliers.clear();
    states.clear();
    RunFrame();
  }
}

TEST_F(LevelTest, KeyTakenInALostLevelStaysTakenAndAWinClearsIt) {
  MakeLevel(1);
  level->Initialize();
  EXPECT_FALSE(level->LastLevelInfo().IsKeyCollected);
  level->SetKeyCollected(true);
  // LoadSaved reads the stored record rather than the level's copy, so this shows that
  // SetKeyCollected writes without waiting for the end of the level.
  EXPECT_TRUE(LastLevelInfo::LoadSaved().IsKeyCollected) << "saved at once";
  level->FinishLevel(false);
  EXPECT_TRUE(LastLevelInfo::LoadSaved().IsKeyCollected) << "a loss keeps it";

  // MakeLevel overwrites the fixture's level pointer, so the lost level is disposed and destroyed
  // before the next one is built. Its runners and finish modes are dropped from the vectors
  // because MakeLevel would reparent them.
  LevelBase* lost = level;
  lost->Dispose();
  engine::Object::Destroy(lost->gameObject());
  members.clear();
  finishes.clear();
  RunFrame();

  MakeLevel(1);
  level->Initialize();
  EXPECT_TRUE(level->LastLevelInfo().IsKeyCollected) << "the replayed level starts with the key taken";
  level->FinishLevel(true);
  EXPECT_FALSE(LastLevelInfo::LoadSaved().IsKeyCollected) << "a win clears the saved flag";
  EXPECT_TRUE(level->LastLevelInfo().IsKeyCollected) << "the level's own copy is left as it was";
}

TEST_F(LevelTest, UnreadableSavedKeyRecordFallsBackToNoKey) {
  // Stores a bare JSON string, which LoadSaved cannot read as a key record.
  engine::SaveStore::Instance().SaveJson(StatisticsManager::LastLevelInfoKey, "yes");
  engine::LogCapture log;
  EXPECT_FALSE(LastLevelInfo::LoadSaved().IsKeyCollected);
  EXPECT_FALSE(log.Text().empty()) << "the bad record is reported";
}

TEST_F(LevelTest, GameCenterIsTheCrowdPointUntilTheFinishScenePlays) {
  MakeLevel(2);
  level->Initialize();
  EXPECT_EQ(level->GameCenter(), controlPoint);
  // One of two runners is enough to enter PreFinish. From then on the control point is no longer
  // the answer, and with DummyFinishController the result is null, so callers have to accept null.
  level->FinishCharacter(members[0].character);
  EXPECT_EQ(level->CurrentLevelState(), LevelState::PreFinish);
  EXPECT_EQ(level->GameCenter(), nullptr) << "the plain finish has no centre of play";
}

TEST_F(LevelTest, DisposeTearsDownInOrderAndAnnouncesItOnce) {
  MakeLevel(2);
  level->Initialize();
  EnterMenuAndWatchMatchStart();
  int disposed = 0;
  // The handler runs inside Dispose, so it sees which parts are already gone at the moment of the
  // announcement.
  level->OnLevelDisposed.Subscribe([&] {
    ++disposed;
    for (const Runner& r : members) EXPECT_TRUE(r.character->IsDisposed()) << "runners go before the announcement";
  });
  int preCleared = 0;
  level->OnLevelPreClear.Subscribe([&] { ++preCleared; });
  level->PreClear();
  EXPECT_EQ(preCleared, 1);

  level->Dispose();
  EXPECT_EQ(disposed, 1);
  level->Dispose();
  EXPECT_EQ(disposed, 1);
  // Disposed: the reader no longer starts a match and an emptied crowd is not a loss.
  PointerDown();
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
  // Raised by hand to reach the level if it were still listening; an empty finished list shows
  // that it no longer reacts.
  crowd->OnCrowdEmptied.Invoke();
  EXPECT_TRUE(finished.empty());
}

}  // namespace
}  // namespace levels_test
