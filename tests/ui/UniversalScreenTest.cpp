/*
 * Checks how a currency screen's labels, key panel and row of key icons follow the coin and key
 * balances and the game state. Each fixture's SetUp writes currency content, builds a
 * ScreensManager and fetches the screen from it. The tests then change the shared handler
 * singletons or GameStateManager and read the widgets back. Showing the screen synchronises it,
 * and hiding it stops it from following, so a test calls Show before it expects the display to
 * match.
 */
#include <gtest/gtest.h>

#include "ScreensTestRig.h"
#include "core/GameStateManager.h"
#include "platform/runtime/Time.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainMoneyHandler.h"
#include "ui/KeysRow.h"
#include "ui/UniversalScreen.h"

namespace ui_test {
namespace {

using Ardmoss::ResourcesFramework::KeysCurrencyHandler;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

class UniversalScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteCurrencyContent();
    screens = MakeManager({}, {}, "Screens/UniversalScreen");
    universal = screens->GetUniversalScreen<UniversalScreen>();
    // A fatal failure inside SetUp makes gtest skip the test body, so the tests can use the
    // pointer without checking it again.
    ASSERT_NE(universal, nullptr);
    coinsLabel = universal->FindInfo("Main")->CurrencyText.Get();
    keysLabel = universal->FindInfo("Key")->CurrencyText.Get();
    keysPanel = universal->FindInfo("Key")->CurrencyAnimationController->gameObject();
  }

  ScreensManager* screens = nullptr;
  UniversalScreen* universal = nullptr;
  engine::Text* coinsLabel = nullptr;
  engine::Text* keysLabel = nullptr;
  engine::GameObject* keysPanel = nullptr;
};

TEST_F(UniversalScreenTest, ShowingSetsTheCountersAtOnceAndGainsCountUpOnRealTime) {
  MainMoneyHandler::Instance()->AddResource(120);
  KeysCurrencyHandler::Instance()->AddResource(2);
  universal->Show();
  EXPECT_EQ(coinsLabel->GetText(), "120");
  EXPECT_EQ(keysLabel->GetText(), "2");

  engine::Time::SetTimeScale(0.2f);  // slow motion does not slow the count
  MainMoneyHandler::Instance()->AddResource(60);
  EXPECT_EQ(coinsLabel->GetText(), "120");
  // The count from 120 to 180 must be under way after 0.25 s and done 0.3 s later. On scaled time
  // those 0.55 s would be worth only 0.11 s.
  RunSeconds(0.25);
  const int midway = std::stoi(coinsLabel->GetText());
  EXPECT_GT(midway, 120);
  EXPECT_LT(midway, 180);
  RunSeconds(0.3);
  EXPECT_EQ(coinsLabel->GetText(), "180");
  EXPECT_EQ(universal->DisplayedCount(coinsLabel), 180);
  engine::Time::SetTimeScale(1.f);

  // Hidden, it no longer follows the balance; shown again, it jumps to it.
  universal->Hide();
  MainMoneyHandler::Instance()->AddResource(20);
  // This wait is longer than the 0.55 s that completed the last count, so an unchanged label means
  // that no count is running, not that it is slow.
  RunSeconds(0.6);
  EXPECT_EQ(coinsLabel->GetText(), "180");
  universal->Show();
  EXPECT_EQ(coinsLabel->GetText(), "200");
}

TEST_F(UniversalScreenTest, TheKeyPanelIsThereOnlyDuringTheMatch) {
  GameStateManager* states = GameStateManager::Instance();
  states->SetGameState(GameState::Menu);
  universal->Show();
  EXPECT_FALSE(keysPanel->ActiveSelf());
  states->SetGameState(GameState::Game);
  EXPECT_TRUE(keysPanel->ActiveSelf());
  for (GameState state : {GameState::Finish, GameState::Menu, GameState::Shop}) {
    // Going back to the match first turns the panel on again, so each pass checks that leaving for
    // that state turns it off.
    states->SetGameState(GameState::Game);
    states->SetGameState(state);
    EXPECT_FALSE(keysPanel->ActiveSelf()) << static_cast<int>(state);
  }
  // Hidden, it stops following the state.
  universal->Hide();
  states->SetGameState(GameState::Game);
  EXPECT_FALSE(keysPanel->ActiveSelf());
}

class UniversalScreenKeysRowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteCurrencyContent(engine::Json::object(), true);
    screens = MakeManager({}, {}, "Screens/UniversalScreen");
    universal = screens->GetUniversalScreen<UniversalScreen>();
    ASSERT_NE(universal, nullptr);
    keysRow = universal->KeysRow();
    ASSERT_NE(keysRow, nullptr);
  }

  ScreensManager* screens = nullptr;
  UniversalScreen* universal = nullptr;
  KeysRow* keysRow = nullptr;
};

TEST_F(UniversalScreenKeysRowTest, KeysShowAsARowOfIconsLitOnePerKeyHeldUpToTheRowsLength) {
  ASSERT_EQ(keysRow->CurrentCount(), 3) << "built to its length when the screen was made";
  KeysCurrencyHandler* keys = KeysCurrencyHandler::Instance();
  keys->AddResource(2);
  universal->Show();
  EXPECT_EQ(keysRow->LitCount(), 2) << "shown, it lights a key for each held";
  keys->AddResource(1);
  EXPECT_EQ(keysRow->LitCount(), 3) << "a key picked up lights the next icon at once";
  // The balance is now 2 + 1 + 4 = 7, but the row has three icons, so the lit count stays at 3.
  keys->AddResource(4);
  EXPECT_EQ(keysRow->LitCount(), 3);
  ASSERT_TRUE(keys->TrySpend(keys->Balance()));
  EXPECT_EQ(keysRow->LitCount(), 0) << "keys spent in the chest room go dark";
}

}  // namespace
}  // namespace ui_test
