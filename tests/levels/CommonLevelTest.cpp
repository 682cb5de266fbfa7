/*
 * Drives one bare level by hand, without a manager, and checks the order of its states, its play
 * time and its single finish event.
 */
#include <vector>

#include "../GameTestFixture.h"
#include "levels/CommonLevel.h"

namespace {

class CommonLevelTest : public GameTestFixture {};

TEST_F(CommonLevelTest, ALevelGoesThroughItsStatesAndFinishesOnce) {
  auto* level = CreateWith<CommonLevel>("Level");
  std::vector<CommonLevelState> states;
  int finishes = 0;
  bool won = false;
  // Both handlers are attached before Initialize(), otherwise the Initialized state would be
  // missed.
  level->OnLevelStateChanged.Subscribe([&](CommonLevelState s) { states.push_back(s); });
  level->OnLevelFinished.Subscribe([&](const CommonLevelFinishInfo& info) {
    ++finishes;
    won = info.IsWin;
  });
  level->Initialize();
  level->StartLevel();
  RunSeconds(3.0);
  EXPECT_EQ(level->PlayTime(), 3);
  level->FinishLevel(true);
  // Contradicts the first result on purpose: won must stay true and finishes must stay 1.
  level->FinishLevel(false);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(won);
  EXPECT_TRUE(level->IsLevelFinished());
  EXPECT_EQ(states, (std::vector<CommonLevelState>{CommonLevelState::Initialized, CommonLevelState::Started,
                                                   CommonLevelState::Finished}));
  EXPECT_FALSE(level->IsTutorial());
}

}  // namespace
