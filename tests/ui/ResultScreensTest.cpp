/*
 * Brings levels to a win or a loss and checks what the result screen shows, how many coins are
 * paid and what follows. The usual path runs from Play to a finished level, the result screen, its
 * next or reward button, a coin flight that credits the balance, and a new level waiting in the
 * menu. Tests wait for these stages with FramesUntil, whose limit turns a stage that does not come
 * into a failure. The last tests use a hand-made win screen that logs its ad calls, so their order
 * against the chest room can be checked.
 */
#include <gtest/gtest.h>

#include "ScreenScenario.h"
#include "characters/CharacterKillType.h"
#include "characters/CharacterTeam.h"
#include "characters/RunningCharacter.h"
#include "flow/GameManager.h"
#include "levels/LevelsManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "resources/MainMoneyHandler.h"
#include "ui/ChestRoomScreen.h"
#include "ui/CurrencyUiObject.h"
#include "ui/GameScreen.h"
#include "ui/ResultLoseScreen.h"
#include "ui/ResultWinScreen.h"
#include "ui/UniversalScreen.h"
#include "services/AdvertisementManager.h"
#include "services/LocalAdvertisement.h"
#include "services/NetworkManager.h"
#include "services/SponsorCard.h"

namespace ui_test {

// A win screen whose ad and chest-room services the test plays: it writes down what it is
// asked for.
class ServicedWinScreen : public ResultWinScreen {
  ENGINE_TYPE(ServicedWinScreen)

 public:
  bool ShouldShowChestRoom() const override { return chestDue; }

  bool chestDue = false;
  bool videoWatched = true;
  // Borrowed, not owned: MakeScreen points it at the fixture's vector, and while it is null the
  // overrides record nothing.
  std::vector<std::string>* log = nullptr;

 protected:
  // The answer is given before this returns, so a test can read the log right after the click
  // without running a frame.
  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) override {
    if (log) log->push_back("video " + placement);
    onResult(videoWatched);
  }
  void ShowInterstitial(const std::string& placement) override {
    if (log) log->push_back("interstitial " + placement);
  }
};

namespace {

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

int Coins() { return MainMoneyHandler::Instance()->Balance(); }

class ResultScreensTest : public ScreenScenario {
 protected:
  // The multiplier goes in before the level finishes, so it is already set when the win screen
  // comes up to show the reward.
  ResultWinScreen* Win(float multiplier) {
    Level()->SetCoinsMultiplier(multiplier);
    Level()->FinishLevel(true);
    return WaitForScreen<ResultWinScreen>();
  }
  // Coins in flight are looked for under the universal screen, not under the result screen they
  // start from.
  int FlyingCoins() {
    auto* universal = Screens()->GetUniversalScreen<UniversalScreen>();
    return static_cast<int>(universal->gameObject()->GetComponentsInChildren<CurrencyUiObject>(false).size());
  }
  // `old` is only compared, never dereferenced, so it may point to a level that is already gone.
  // The null check lets this be polled while there is no level. A replay of the same level counts
  // as new too, because it is the object that is compared and not the name.
  bool NewLevelWaiting(const LevelBase* old) {
    LevelBase* level = Level();
    return level && level != old && level->CurrentLevelState() == LevelState::Menu;
  }
  static GameSettings* Settings() { return GameManager::Instance()->GameSettings(); }
};

TEST_F(ResultScreensTest, AWinShowsTheRewardTimesTheMultiplierAndPaysItWhenTheFirstCoinLands) {
  Play();
  ResultWinScreen* win = Win(1.239f);
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(Screens()->GetScreen<GameScreen>()->IsActive());
  EXPECT_TRUE(Screens()->GetUniversalScreen<UniversalScreen>()->IsActive());
  // The label truncates; the payment rounds (123.9 coins: +123 shown, 124 paid).
  EXPECT_EQ(TextAt(win, "Card/CoinRow/Coins"), "+123");
  EXPECT_EQ(TextAt(win, "Card/Multiplier/Value"), "x1.2");
  EXPECT_TRUE(Find<engine::GameObject>(win, "Card/Multiplier")->ActiveSelf());
  // The total is the runners that could have made it: the level's enemies are not counted.
  int enemies = 0;
  for (const auto& character : Level()->Characters())
    if (character && character->CharacterTeam() == CharacterTeam::Enemy) ++enemies;
  ASSERT_GT(enemies, 0) << "the level has enemies to leave out";
  EXPECT_EQ(TextAt(win, "Card/Runners"), std::to_string(Level()->FinishedCharactersCount()) + "/" +
                                             std::to_string(Level()->CharactersCount() - enemies) + " runners made it");
  EXPECT_EQ(win->ShownReward(), Settings()->WinReward.Get());

  const LevelBase* played = Level();
  std::vector<std::string> order;
  // Writes "late" if the next level is already waiting when the event fires. The single
  // "pre-clear" expected below therefore proves two things: the event came once, and it came
  // before the switch.
  Level()->OnLevelPreClear.Subscribe([&] { order.push_back(NewLevelWaiting(played) ? "late" : "pre-clear"); });
  // Taken before the tap, so that the differences below hold nothing but this payment.
  const int before = Coins();
  TapOn(win->NextButton());
  PopupBase* blocker = Screens()->UiBlockerInstance();
  EXPECT_TRUE(blocker->IsActive());
  // A second tap lands on the blocker.
  TapOn(win->NextButton());
  EXPECT_GT(FlyingCoins(), 0);
  ASSERT_TRUE(FramesUntil([&] { return Coins() != before; }, 300));
  EXPECT_EQ(Coins() - before, 124);
  EXPECT_GT(FlyingCoins(), 0) << "credited on the first arrival, while the others still fly";
  ASSERT_TRUE(FramesUntil([&] { return NewLevelWaiting(played); }, 600));
  // Checked again after the flight is over: neither the coins that landed later nor the second tap
  // added to the 124.
  EXPECT_EQ(Coins() - before, 124);
  EXPECT_EQ(order, (std::vector<std::string>{"pre-clear"}));
  EXPECT_EQ(Level()->LevelName(), "Level_2");
  EXPECT_FALSE(win->IsActive());
  EXPECT_FALSE(blocker->IsActive());
  EXPECT_TRUE(Screens()->GetScreen<GameScreen>()->IsActive());
  EXPECT_FLOAT_EQ(Settings()->WinReward->RewardMultiplier(), 1.f) << "the shared reward starts clean next time";
}

// What a kill right after the payment leaves on disk: the paid balance, with the coins picked
// up on the track, and the completed level, with no pause in between.
TEST_F(ResultScreensTest, APaidWinIsOnDiskBeforeAnyPause) {
  Play();
  // Added before the win, so `before` already includes these coins and the wait below reacts to
  // the reward alone.
  MainMoneyHandler::Instance()->AddResource(30);  // coins taken on the track
  ResultWinScreen* win = Win(1.f);
  ASSERT_NE(win, nullptr);
  const int before = Coins();
  TapOn(win->NextButton());
  ASSERT_TRUE(FramesUntil([&] { return Coins() != before; }, 300));

  // A separate store opened on the save folder, so the values are not taken from the running
  // game's own objects. No frames run between the payment and this point.
  engine::SaveStore disk(*options.saveDir);
  // The default of -1 in these loads makes a missing key fail instead of passing for a real count.
  EXPECT_EQ(disk.Load<int>("CURRENCY_MAIN", -1, "\xD0\xA1urrenciesData.es3"), Coins());
  EXPECT_EQ(disk.Load<int>(StatisticsManager::CompletedLevelsCountKey, -1), 3);
  EXPECT_EQ(disk.Load<int>(StatisticsManager::CurrentLocationLevelIndexKey, -1), 1);
}

TEST_F(ResultScreensTest, ALossPaysTheRoundedConsolationAndRepeatsTheLevel) {
  Play();
  // Lets the run get under way first, so the loss happens with some progress made.
  ASSERT_TRUE(FramesUntil([&] { return Level()->Progress() > 0.f; }, 300));
  KillTheCrowd();
  ResultLoseScreen* lose = WaitForScreen<ResultLoseScreen>();
  ASSERT_NE(lose, nullptr);
  const float multiplier = Level()->CoinsMultiplier();
  // Read before the tap: the multiplier on this shared reward is back at 1 by the time the next
  // level waits, and the amount would then no longer be the one paid.
  const int consolation = Settings()->LoseReward->AmountToAdd();
  // The base is 20 coins. With a multiplier of 1.5, for example, it would be 30. Label and payment
  // both use the rounded amount here, while the win label truncates.
  EXPECT_EQ(consolation, engine::math::RoundToInt(multiplier * 20.f));
  EXPECT_EQ(TextAt(lose, "Card/CoinRow/Coins"), "+" + std::to_string(consolation));

  const LevelBase* played = Level();
  const int before = Coins();
  TapOn(lose->NextButton());
  ASSERT_TRUE(FramesUntil([&] { return NewLevelWaiting(played); }, 600));
  EXPECT_EQ(Coins() - before, consolation);
  // The level object is a new one, but its name shows that the player stays on the level just
  // lost.
  EXPECT_EQ(Level()->LevelName(), "Level_1");
  EXPECT_FLOAT_EQ(Settings()->LoseReward->RewardMultiplier(), 1.f);
}

TEST_F(ResultScreensTest, AWatchedVideoPaysTheAdMultiplierOnTopWhileTheLabelStays) {
  Play();
  ResultWinScreen* win = Win(1.5f);
  EXPECT_EQ(TextAt(win, "Card/CoinRow/Coins"), "+150");
  // Without the ad service the video is not watched: nothing happens, both buttons stay.
  win->OnRewardClicked();
  EXPECT_FALSE(win->IsCollecting());
  EXPECT_FALSE(Screens()->UiBlockerInstance()->IsActive());

  const int before = Coins();
  // Skips the video and goes straight to the payment: 100 coins times 1.5 for the level times 3
  // for the ad makes the 450 below. The label keeps showing the 150 from before the ad.
  win->CollectReward(3.f);  // what a watched video leads to
  EXPECT_EQ(TextAt(win, "Card/CoinRow/Coins"), "+150");
  ASSERT_TRUE(FramesUntil([&] { return Coins() != before; }, 300));
  EXPECT_EQ(Coins() - before, 450);
  // The next button cannot pay a second time.
  win->OnNextButtonClicked();
  // Must be taken while the won level is still in place. Once the next one had replaced it, the
  // wait below would look for yet another level and run out of frames.
  const LevelBase* played = Level();
  ASSERT_TRUE(FramesUntil([&] { return NewLevelWaiting(played); }, 600));
  EXPECT_EQ(Coins() - before, 450);
}

TEST_F(ResultScreensTest, TheSponsorCardWatchedToItsEndPaysTheAdMultiplierAndClosedEarlyNothing) {
  Play();
  // As in the window: cards on screen, and a network to fetch them over.
  LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Card);
  // The presentation is a static setting, so it has to be put back for later tests. A destructor
  // does it because a failed ASSERT returns from the test early.
  struct Headless {
    ~Headless() { LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant); }
  } restore;
  NetworkManager::Instance()->SetSource([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
  AdvertisementManager* ads = AdvertisementManager::Instance();
  // Asked anew each time, since the shown card changes during the test. Gives null when no card is
  // up or when the current ad network is not the local one.
  auto card = [ads]() -> SponsorCard* {
    auto* network = dynamic_cast<LocalAdvertisement*>(ads->CurrentAdvertisement());
    return network ? network->ShownCard() : nullptr;
  };
  ResultWinScreen* win = Win(1.f);
  ASSERT_TRUE(FramesUntil([&] { return ads->IsVideoReady(); }, 900));
  const int before = Coins();
  win->OnRewardClicked();
  ASSERT_NE(card(), nullptr);
  // Half a second or so into the card at sixty frames a second, well before it is closed by hand.
  Frames(30);
  card()->Close();
  // Gives a payment started by mistake time to reach the balance before it is compared.
  Frames(60);
  EXPECT_EQ(Coins(), before) << "a card closed early pays nothing";
  EXPECT_FALSE(win->IsCollecting());

  // The first video is used up, so the second click has to wait until one is ready again.
  ASSERT_TRUE(FramesUntil([&] { return ads->IsVideoReady(); }, 900));
  win->OnRewardClicked();
  ASSERT_NE(card(), nullptr);
  // Nobody calls Close this time: the card has to go away by itself, which is what counts as
  // watched to the end.
  ASSERT_TRUE(FramesUntil([&] { return card() == nullptr; }, 900));
  ASSERT_TRUE(FramesUntil([&] { return Coins() != before; }, 300));
  // The level multiplier is 1, so only the ad multiplier scales the 100 coins.
  EXPECT_EQ(Coins() - before, Settings()->AdRewardMultiplier() * 100);
}

TEST_F(ResultScreensTest, ABonusLevelPaysTheBonusRewardWithoutTheMultiplierBadge) {
  Play();
  // Set before Win, because the win screen goes by the level's type when it picks the reward to
  // show. The 1.5 passed to Win would bring up the badge on an ordinary level.
  SetFields(Level(), {{"_levelType", "Bonus"}});
  ResultWinScreen* win = Win(1.5f);
  EXPECT_EQ(win->ShownReward(), Settings()->BonusWinReward.Get());
  EXPECT_EQ(TextAt(win, "Card/CoinRow/Coins"), "+300");
  EXPECT_FALSE(Find<engine::GameObject>(win, "Card/Multiplier")->ActiveSelf());
}

// A win screen made by hand under the screens root, with its ad and chest room played by
// the test.
class ServicedResultTest : public ResultScreensTest {
 protected:
  void SetUp() override {
    ResultScreensTest::SetUp();
    engine::TypeRegistry::AddComponent<ServicedWinScreen>("ServicedWinScreen");
  }
  // Builds the smallest tree a win screen needs. The children come first because SetFields refers
  // to them by name, and Create runs only after the fields and the log are in place. The final
  // Hide leaves the screen down, so that each test brings it up through ShowScreen.
  ServicedWinScreen* MakeScreen() {
    engine::GameObject* go = engine::GameObject::Create("ServicedWinScreen");
    go->transform()->SetParent(Screens()->ScreensTransform(), false);
    auto* rect = engine::RectTransform::Ensure(go);
    // Anchors at opposite corners with no size delta make the screen fill its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::GraphicRaycaster>();
    for (const char* name : {"Next", "Claim", "Coins", "Spawn"}) {
      engine::GameObject* child = engine::GameObject::Create(name);
      child->transform()->SetParent(go->transform(), false);
      engine::RectTransform::Ensure(child)->SetSizeDelta({300, 120});
    }
    go->transform()->Find("Next")->gameObject()->AddComponent<engine::Image>();
    go->transform()->Find("Next")->gameObject()->AddComponent<engine::Button>();
    go->transform()->Find("Claim")->gameObject()->AddComponent<engine::Button>();
    go->transform()->Find("Coins")->gameObject()->AddComponent<engine::Text>();
    auto* screen = go->AddComponent<ServicedWinScreen>();
    SetFields(screen, {{"_nextButton", "Next"}, {"_rewardButton", "Claim"}, {"_coinsText", "Coins"},
                       {"_coinSpawnPoint", "Spawn"}, {"_delayToHide", 0.2}});
    screen->log = &log;
    screen->Create();
    screen->Hide();
    return screen;
  }
  std::vector<std::string> log;
};

TEST_F(ServicedResultTest, TheVideoIsAskedForWithTheScreensPlacementAndMultipliesTheReward) {
  Play();
  ServicedWinScreen* win = MakeScreen();
  // FinishLevel is not called in these tests; the screen is shown by hand, so the multiplier has
  // to be on the level before that.
  Level()->SetCoinsMultiplier(2.f);
  Screens()->ShowScreen<ServicedWinScreen>(win);
  const int before = Coins();
  win->OnRewardClicked();
  ASSERT_EQ(log.size(), 1u);
  // The placement is the screen's name in snake case: ServicedWinScreen becomes
  // serviced_win_screen.
  EXPECT_EQ(log[0], "video serviced_win_screen");
  ASSERT_TRUE(FramesUntil([&] { return Coins() != before; }, 300));
  // Both multipliers apply: 2 for the level, then the ad's, on 100 coins.
  EXPECT_EQ(Coins() - before, 2 * Settings()->AdRewardMultiplier() * 100);
}

TEST_F(ServicedResultTest, TheInterstitialWaitsForTheChestRoomWhenOneIsDue) {
  Play();
  ServicedWinScreen* win = MakeScreen();
  win->chestDue = true;
  Screens()->ShowScreen<ServicedWinScreen>(win);
  const LevelBase* played = Level();
  win->OnNextButtonClicked();
  auto* room = Screens()->GetScreen<ChestRoomScreen>();
  ASSERT_TRUE(FramesUntil([&] { return room->IsActive(); }, 600));
  EXPECT_FALSE(win->IsActive());
  EXPECT_TRUE(log.empty()) << "no interstitial while the room is open";
  // Time passes with the room open to show that the next level is really held back, not just a few
  // frames behind.
  Frames(30);
  EXPECT_FALSE(NewLevelWaiting(played));
  // Closing the room shows the interstitial and brings the next level within this one call; no
  // frames run before the checks.
  room->ClosePopup();
  EXPECT_EQ(log, (std::vector<std::string>{"interstitial serviced_win_screen"}));
  EXPECT_TRUE(NewLevelWaiting(played));
}

TEST_F(ServicedResultTest, WithoutAChestRoomTheInterstitialComesAsTheScreenHides) {
  Play();
  ServicedWinScreen* win = MakeScreen();
  Screens()->ShowScreen<ServicedWinScreen>(win);
  // chestDue keeps its default of false, so the hiding screen goes straight to the interstitial.
  win->OnNextButtonClicked();
  ASSERT_TRUE(FramesUntil([&] { return !log.empty(); }, 600));
  EXPECT_EQ(log, (std::vector<std::string>{"interstitial serviced_win_screen"}));
  EXPECT_FALSE(win->IsActive());
  EXPECT_FALSE(Screens()->GetScreen<ChestRoomScreen>()->IsActive());
}

}  // namespace
}  // namespace ui_test
