// The finish line and the key on the shipped levels: a whole crowd finishing at the first
// touch, and a key that stays taken across a lost attempt until the level is won.
#include <utility>
#include <vector>

#include "GameScenario.h"
#include "characters/CharacterKillType.h"
#include "characters/CharacterTeam.h"
#include "characters/RunningCharacter.h"
#include "obstacles/KeyCurrencyTrigger.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "resources/KeysCurrencyHandler.h"

namespace scenario {
namespace {

class FinishAndKeyTest : public GameScenario {
 protected:
  KeyCurrencyTrigger* Key() const {
    auto keys = Level()->gameObject()->GetComponentsInChildren<KeyCurrencyTrigger>(true);
    return keys.empty() ? nullptr : keys.front();
  }
  static int Keys() { return Ardmoss::ResourcesFramework::KeysCurrencyHandler::Instance()->Balance(); }
};

TEST_F(FinishAndKeyTest, TwelveRunnersFinishInTheFrameTheFirstTouchesTheLine) {
  Start();
  // Only the crowd on the track: the neutral groups step aside, eleven runners join the
  // starting one in a block of three lanes.
  for (const auto& character : Level()->Characters())
    if (character && character->CharacterTeam() != CharacterTeam::Player) character->gameObject()->SetActive(false);
  auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
  for (int i = 1; i < 12; ++i) {
    engine::GameObject* go = engine::Object::Instantiate(runner, Level()->transform());
    go->transform()->SetPosition({(i % 3 - 1) * 0.8f, 0.f, -(i / 3) * 0.8f});
    auto* character = go->GetComponent<RunningCharacter>();
    character->Initialize();
    Crowd()->RecruitCharacter(character, true);
  }
  ASSERT_EQ(Crowd()->CharactersCount(), 12);
  std::vector<std::pair<int, int>> finishes;  // count, frame
  Level()->OnCharacterFinished.Subscribe(
      [&](RunningCharacter*, int count) { finishes.emplace_back(count, engine::Time::FrameCount()); });
  int preFinishes = 0;
  Level()->OnLevelStateChanged.Subscribe([&](LevelState state) { preFinishes += state == LevelState::PreFinish; });
  bool emptied = false;
  Crowd()->OnCrowdEmptied.Subscribe([&] { emptied = true; });

  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return !finishes.empty(); })) << "the crowd never reached the line";
  ASSERT_EQ(finishes.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(finishes[i].first, i + 1);
    EXPECT_EQ(finishes[i].second, finishes[0].second) << "finisher " << i + 1 << " came in another frame";
  }
  EXPECT_EQ(preFinishes, 1);
  EXPECT_TRUE(emptied);
  EXPECT_EQ(Level()->FinishedCharactersCount(), 12);
  // An empty crowd after the line is no loss: the plain finish wins a moment later.
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::PreFinish);
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() != LevelState::PreFinish; }, 600));
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::FinishedWin);
}

TEST_F(FinishAndKeyTest, AKeyTakenInALostLevelStaysTakenUntilTheLevelIsWon) {
  SaveProgress(1, 0);  // the first regular level carries a key
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_1");
  KeyCurrencyTrigger* key = Key();
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(key->gameObject()->ActiveSelf());
  // Put it right in the crowd's way.
  key->transform()->SetPosition({0.f, 0.f, 6.f});
  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return Level()->LastLevelInfo().IsKeyCollected; }, 300)) << "the key was not taken";
  EXPECT_EQ(Keys(), 1);
  EXPECT_TRUE(StatisticsManager::Instance()->LastLevelInfo().IsKeyCollected) << "saved at once";

  KillTheCrowd();
  finger.Release(0);
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::FinishedLose);
  Frames(120);
  Level()->PreClear();
  LevelsManager::Instance()->CreateLevel();
  Frames(2);
  ASSERT_EQ(Level()->LevelName(), "Level_1");
  EXPECT_TRUE(Level()->LastLevelInfo().IsKeyCollected);
  ASSERT_NE(Key(), nullptr);
  EXPECT_FALSE(Key()->gameObject()->ActiveSelf()) << "the key is gone on the retry";

  PressToStart();
  Level()->FinishLevel(true);
  EXPECT_FALSE(StatisticsManager::Instance()->LastLevelInfo().IsKeyCollected) << "a win clears it";
  Frames(120);
  Level()->PreClear();
  LevelsManager::Instance()->CreateLevel();
  Frames(2);
  EXPECT_EQ(Level()->LevelName(), "Level_2");
  EXPECT_FALSE(Level()->LastLevelInfo().IsKeyCollected);
  ASSERT_NE(Key(), nullptr);
  EXPECT_TRUE(Key()->gameObject()->ActiveSelf()) << "the next level's key is there to take";
  EXPECT_EQ(Keys(), 1);
}

}  // namespace
}  // namespace scenario
