// One level played the way a person plays it, headless: a press on the game screen's input
// area starts the run, the held finger carries the crowd over the finish line, the win screen
// comes up, a tap on its next button pays the reward with the coin flight, and the next level
// waits in the menu with the progress saved.
#include <gtest/gtest.h>

#include "ScreenScenario.h"
#include "flow/GameManager.h"
#include "resources/GameSettings.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "ui/GameScreen.h"
#include "ui/ResultWinScreen.h"

namespace ui_test {
namespace {

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

class PlayThroughTest : public ScreenScenario {};

TEST_F(PlayThroughTest, AWonLevelPaysItsRewardThroughTheResultScreenAndTheNextLevelFollows) {
  Start();
  ASSERT_EQ(Level()->LevelName(), "Tutorial_1");
  ASSERT_TRUE(Screens()->GetScreen<GameScreen>()->IsActive());
  const int coinsAtStart = MainMoneyHandler::Instance()->Balance();

  PressToStart();
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::Match);
  // Held straight on: the crowd runs down the middle of the track to the line.
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::FinishedWin; }, 60 * 60))
      << "the level was not won; state " << static_cast<int>(Level()->CurrentLevelState());
  finger.Release(0);
  EXPECT_GT(Level()->FinishedCharactersCount(), 1) << "the crowd recruited on the way";

  ASSERT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<ResultWinScreen>() != nullptr; }, 600));
  ResultWinScreen* win = Screens()->GetCurrentScreen<ResultWinScreen>();
  const int reward = GameManager::Instance()->GameSettings()->WinReward->Amount();
  const int beforeTap = MainMoneyHandler::Instance()->Balance();
  EXPECT_GE(beforeTap, coinsAtStart) << "coins picked up on the way are already counted";
  EXPECT_EQ(StatisticsManager::Instance()->CompletedLevelsCount(), 1);
  EXPECT_EQ(StatisticsManager::Instance()->CurrentLocationLevelIndex(), 1);

  const LevelBase* played = Level();
  TapOn(win->NextButton());
  ASSERT_TRUE(FramesUntil([&] { return Level() != played && Level()->CurrentLevelState() == LevelState::Menu; }, 900));
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance() - beforeTap, reward);
  EXPECT_EQ(Level()->LevelName(), "Tutorial_2");
  EXPECT_EQ(StatisticsManager::Instance()->CurrentLocationIndex(), 0);
  EXPECT_EQ(StatisticsManager::Instance()->CurrentLocationLevelIndex(), 1);
  EXPECT_TRUE(Screens()->GetScreen<GameScreen>()->IsActive());
  EXPECT_FALSE(win->IsActive());
}

}  // namespace
}  // namespace ui_test
