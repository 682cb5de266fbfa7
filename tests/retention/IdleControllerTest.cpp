/*
 * Checks the idle upgrade cards, which are bought with coins or a video, and the income that
 * builds up while the player is away. The fixture supplies three cards, a fixed clock and a fixed
 * random seed; Launch creates the money handler and then the controller on the current save
 * folder. Balance changes, purchases and UpdateCards recompute the card states, while income is
 * worked out from the stored time of the last collection. Tests store levels before Launch, move
 * the clock and relaunch to see what was kept.
 */
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../resources/CurrencyTestHelpers.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainMoneyHandler.h"
#include "retention/IdleController.h"
#include "retention/IdleTypes.h"

namespace {

using namespace std::chrono_literals;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;
using TimePoint = std::chrono::system_clock::time_point;

// Holds the card levels and the income clock. The tests open it directly, so the name must match
// the one the player data uses.
const std::string IdleFile = "IdleData.es3";
// 2024-03-10 09:00:00 UTC.
const TimePoint Start = TimePoint(std::chrono::seconds(1710061200));

// Stands in for the ad service: says whether a video is ready and how the player reacts.
class AdIdleController : public IdleController {
  ENGINE_TYPE(AdIdleController)

 public:
  bool videoReady = true;
  bool watchToTheEnd = true;
  std::vector<std::string> placements;

 protected:
  bool IsRewardedVideoReady() const override { return videoReady; }
  // Answers before it returns, so an upgrade paid by video is finished when TryBuyCard returns.
  // Set watchToTheEnd beforehand.
  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) override {
    placements.push_back(placement);
    onResult(watchToTheEnd);
  }
};

// One text serves as both the type, which is the key for lookups and saved levels, and the name
// shown in the card's header.
IdleCardConfig Card(const char* type, int position, int startPrice, int priceStep, float startValue, float valueStep,
                    int maxLevel) {
  IdleCardConfig config;
  config.idleType = type;
  config.name = type;
  config.positionIndex = position;
  config.startPrice = startPrice;
  config.priceChangeValue = priceStep;
  config.startModificator = startValue;
  config.modificatorChangeValue = valueStep;
  config.maxLevel = maxLevel;
  return config;
}

class IdleControllerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::TypeRegistry::AddComponent<AdIdleController>("AdIdleController");
    engine::DeviceClock::Set(Start);
    // Starts the random numbers from the same point in each test, so the card chosen for a video
    // does not depend on which tests ran before.
    engine::Random::InitState(engine::Random::DefaultSeed);
    _settings = std::make_unique<IdleSettings>();
    // The position index decides a card's slot, not its place in this list. Here the two agree; a
    // later test swaps them.
    _settings->idleCardConfigs = {
        Card("Speed", 0, 100, 50, 10.f, 5.f, 5),
        Card("Force", 1, 300, 100, 1.f, 0.5f, 10),
        // 12.7 coins an hour at level 1.
        Card("Moneys", 2, 200, 100, 12.7f, 10.f, 10),
    };
  }
  void TearDown() override {
    // The scene goes first, so nothing in it sees the clock jump back to the real time.
    GameTestFixture::TearDown();
    engine::DeviceClock::Reset();
  }

  template <class C = IdleController>
  C* Launch(int coins = 0) {
    CreateWith<MainMoneyHandler>("MainMoneyHandler");
    // Adds to the balance found in the save folder. After a Relaunch a call with 0 coins therefore
    // shows what the player had before.
    MainMoneyHandler::Instance()->AddResource(coins);
    C* controller = CreateWith<C>("IdleController");
    // The settings are set right after creation and before Instance() is first used. A controller
    // used without them reports the lack and has no cards.
    currency_test::SetReference(*controller, "gameData", _settings.get());
    EXPECT_EQ(IdleController::Instance(), controller);
    controller->UpdateCardsEvent.Subscribe([this](const std::vector<IdleCard>&) { ++updates; });
    return controller;
  }
  // Call it before Launch, so that the new controller starts from this level.
  void StoreLevel(const std::string& type, int level) {
    engine::SaveStore::Instance().Save<int>("idle_level_" + type, level, IdleFile);
  }
  void Relaunch() { currency_test::FreshLaunch(GameScene(), SaveFolder()); }
  // A new player on this device: a new launch with an empty save folder.
  void FreshInstall() {
    // The relaunch comes first, so the deletion also removes whatever the old scene left behind.
    Relaunch();
    engine::SaveStore::Instance().DeleteAll();
  }
  // Going into the pause is what writes the income clock to disk; the second call lets the game
  // run on.
  void Pause() {
    GameEngine().SetApplicationPaused(true);
    GameEngine().SetApplicationPaused(false);
  }
  // Returns a reference into the controller's own list. Tests hold on to it while levels and coins
  // change, which relies on the cards being updated in place. An unknown type throws, so a
  // mistyped name ends the test at once.
  static IdleCard& CardOf(IdleController& controller, const std::string& type) {
    for (IdleCard& card : controller.IdleCards())
      if (card.staticData.type == type) return card;
    throw std::runtime_error("no card " + type);
  }
  int Coins() const { return MainMoneyHandler::Instance()->Balance(); }

  std::unique_ptr<IdleSettings> _settings;
  // Tests set this back to 0 after Launch when they count, so updates during the start do not
  // matter.
  int updates = 0;
};

// The price is what the next level costs, while infoPrice and modificator belong to the level
// already reached, one step lower.
struct LevelCase {
  int storedLevel;
  int clampedLevel;
  IdleCardStates state;
  int price;
  const char* levelText;
  const char* priceText;
  float modificator;
  // Start price plus (level - 1) steps: level 3 gives 100 + 2 x 50 = 200, and level 0 gives 50.
  int infoPrice;
};

TEST_F(IdleControllerTest, CardStatePriceAndLabelsFollowTheStoredLevel) {
  // Speed: start price 100 (+50), value 10 (+5), max level 5; the player has 160 coins.
  const std::vector<LevelCase> cases = {
      {0, 0, IdleCardStates::Unlocked, 100, "1", "100", 5.f, 50},
      {1, 1, IdleCardStates::Unlocked, 150, "2", "150", 10.f, 100},
      {2, 2, IdleCardStates::Locked, 200, "3", "200", 15.f, 150},
      {3, 3, IdleCardStates::Locked, 250, "4", "250", 20.f, 200},
      {4, 4, IdleCardStates::LockedMax, 0, "5", "Max", 25.f, 250},
      {-3, 0, IdleCardStates::Unlocked, 100, "1", "100", 5.f, 50},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored level " << c.storedLevel);
    // Levels and coins are saved, so without a fresh folder a case would start with the balance of
    // the one before.
    FreshInstall();
    StoreLevel("Speed", c.storedLevel);
    // 160 coins cover the 150 asked at level 1 but not the 200 at level 2, which is where the
    // state changes to Locked.
    IdleController* controller = Launch(160);
    EXPECT_EQ(controller->GetIdleLevel("Speed"), c.clampedLevel);
    const IdleCard& card = CardOf(*controller, "Speed");
    EXPECT_EQ(card.dynamicData.state, c.state);
    EXPECT_EQ(card.dynamicData.level, c.clampedLevel);
    EXPECT_EQ(card.dynamicData.price, c.price);
    // Labels count levels from 1, so stored level 2 reads "3". At stored level 4 the label is "5",
    // the price is 0 and its text becomes "Max".
    const IdleCardUpdateData labels = card.dynamicData.GetUpdateData(_settings->LevelFormatText);
    EXPECT_EQ(labels.levelText, c.levelText);
    EXPECT_EQ(labels.priceText, c.priceText);
    const IdleLevelInfo info = controller->GetIdleInfo("Speed");
    EXPECT_FLOAT_EQ(info.modificator, c.modificator);
    EXPECT_EQ(info.price, c.infoPrice);
  }
}

TEST_F(IdleControllerTest, StoredLevelAboveTheMaximumIsClamped) {
  StoreLevel("Speed", 12);
  IdleController* controller = Launch();
  EXPECT_EQ(controller->GetIdleLevel("Speed"), 5);
}

TEST_F(IdleControllerTest, LevelLabelUsesTheAuthoredFormat) {
  IdleCardDynamicData data;
  // Level 2 is shown as 3 at both placeholders. A card in the ADS state reads "Free" although its
  // price is 300, and a format without a placeholder is used as it stands.
  data.Set(IdleCardStates::ADS, 2, 300);
  const IdleCardUpdateData labels = data.GetUpdateData("Lv. {0} ({0})");
  EXPECT_EQ(labels.levelText, "Lv. 3 (3)");
  EXPECT_EQ(labels.priceText, "Free");
  EXPECT_EQ(data.GetUpdateData("no number").levelText, "no number");
}

TEST_F(IdleControllerTest, CardsSitInTheirAuthoredSlots) {
  // The list now runs Moneys, Force, Speed, but the position indexes 2, 1 and 0 still put Speed
  // first.
  std::swap(_settings->idleCardConfigs[0], _settings->idleCardConfigs[2]);
  IdleController* controller = Launch();
  ASSERT_EQ(controller->IdleCards().size(), 3u);
  EXPECT_EQ(controller->IdleCards()[0].staticData.type, "Speed");
  EXPECT_EQ(controller->IdleCards()[1].staticData.type, "Force");
  EXPECT_EQ(controller->IdleCards()[2].staticData.type, "Moneys");
  EXPECT_EQ(controller->IdleCards()[2].staticData.headerText, "Moneys");
}

TEST_F(IdleControllerTest, SpeedCardGivesTheCrowdsSpeedForItsLevel) {
  // The value is 10 + (level - 1) x 5. Level 0 therefore gives 5 and not 0, so the crowd already
  // moves before the first purchase.
  const std::vector<std::pair<int, float>> speeds = {{0, 5.f}, {1, 10.f}, {3, 20.f}};
  for (const auto& [level, speed] : speeds) {
    SCOPED_TRACE(level);
    FreshInstall();
    StoreLevel(IdleTypes::Speed, level);
    EXPECT_FLOAT_EQ(Launch()->GetIdleInfo(IdleTypes::Speed).modificator, speed);
  }
}

TEST_F(IdleControllerTest, BuyingAnAffordableCardTakesItsPriceAndSavesTheLevelAtOnce) {
  IdleController* controller = Launch(260);
  updates = 0;
  IdleCard& speed = CardOf(*controller, "Speed");
  // 260 - 100 leaves 160, and the second purchase at 150 leaves 10. The third level would cost
  // 200, so the card locks itself.
  EXPECT_TRUE(speed.TryBuyCard());
  EXPECT_EQ(Coins(), 160);
  EXPECT_EQ(controller->GetIdleLevel("Speed"), 1);
  EXPECT_GE(updates, 1);
  // Opens a second store on the folder, so the level is read from disk and not from the memory of
  // the running game.
  EXPECT_EQ(engine::SaveStore(SaveFolder()).Load<int>("idle_level_Speed", -1, IdleFile), 1) << "no pause needed";

  EXPECT_TRUE(speed.TryBuyCard());
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(speed.dynamicData.state, IdleCardStates::Locked);
  EXPECT_EQ(speed.dynamicData.price, 200);
  // Force costs 300 and is locked from the start; buying Speed must leave it so.
  EXPECT_EQ(CardOf(*controller, "Force").dynamicData.state, IdleCardStates::Locked);

  // A new launch sees the bought level.
  Relaunch();
  EXPECT_EQ(Launch()->GetIdleLevel("Speed"), 2);
}

TEST_F(IdleControllerTest, LockedAndMaxedCardsRefuseWithoutChangingAnything) {
  StoreLevel("Speed", 4);
  // 250 coins are more than Speed ever costs here, so its refusal comes from the level. Force is
  // refused for its price of 300.
  IdleController* controller = Launch(250);
  updates = 0;
  EXPECT_FALSE(CardOf(*controller, "Speed").TryBuyCard()) << "max level";
  EXPECT_FALSE(CardOf(*controller, "Force").TryBuyCard()) << "costs 300";
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(controller->GetIdleLevel("Speed"), 4);
  EXPECT_EQ(controller->GetIdleLevel("Force"), 0);
  EXPECT_EQ(updates, 0);
}

TEST_F(IdleControllerTest, CoinBalanceChangesRecomputeTheCards) {
  IdleController* controller = Launch(0);
  IdleCard& force = CardOf(*controller, "Force");
  EXPECT_EQ(force.dynamicData.state, IdleCardStates::Locked);
  updates = 0;
  // Exactly the price is enough: 300 coins unlock the card, and 299 lock it again. One balance
  // change raises one update.
  MainMoneyHandler::Instance()->AddResource(300);
  EXPECT_EQ(force.dynamicData.state, IdleCardStates::Unlocked);
  EXPECT_EQ(updates, 1);
  MainMoneyHandler::Instance()->RemoveResource(1);
  EXPECT_EQ(force.dynamicData.state, IdleCardStates::Locked);
}

struct IncomeCase {
  const char* name;
  // Time between the purchase that starts the clock and the check; negative when the player sets
  // the clock back.
  std::chrono::system_clock::duration away;
  int income;
};

TEST_F(IdleControllerTest, OfflineIncomePaysWholeHoursAtTheTruncatedRateUpToADay) {
  // 12.7 coins an hour count as 12.
  const std::vector<IncomeCase> cases = {
      {"no time", 0s, 0},
      {"2 minutes 59", 2min + 59s, 0},
      {"3 minutes", 3min, 12},
      {"59 minutes", 59min + 59s, 12},
      {"60 minutes", 60min, 12},
      {"1 hour 59", 1h + 59min, 12},
      {"5 hours 40", 5h + 40min, 60},
      {"24 hours", 24h, 288},
      {"30 hours: at most a day", 30h, 288},
      {"a month", 24h * 31, 288},
      {"clock set back 10 minutes", -10min, 0},
      {"clock set back 5 hours", -5h, 0},
  };
  for (const IncomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshInstall();
    // The case before has moved the clock, by up to a month, so each one starts again from the
    // same time.
    engine::DeviceClock::Set(Start);
    // 200 coins are exactly the price of the first Moneys level.
    IdleController* controller = Launch(200);
    ASSERT_TRUE(CardOf(*controller, "Moneys").TryBuyCard());  // the first level starts the clock
    engine::DeviceClock::Advance(c.away);
    EXPECT_EQ(controller->CalculatePassiveIncome(1), c.income);
    // Stores the amount in CurrentIncome, which is what a later collection pays out.
    // CalculatePassiveIncome only works it out.
    controller->CheckIdlePopup();
    EXPECT_EQ(controller->CurrentIncome(), c.income);
  }
}

TEST_F(IdleControllerTest, NoIncomeBelowTheFirstMoneysLevel) {
  IdleController* controller = Launch();
  engine::DeviceClock::Advance(10h);
  // Ten hours have passed, so the zero comes from the level and not from the clock.
  EXPECT_EQ(controller->CalculatePassiveIncome(0), 0);
  controller->CheckIdlePopup();
  EXPECT_EQ(controller->CurrentIncome(), 0);
}

TEST_F(IdleControllerTest, IncomeRateGrowsWithTheMoneysLevel) {
  IdleController* controller = Launch();
  engine::DeviceClock::Advance(2h);
  // The level is taken from the argument and not from the save, so two levels can be compared over
  // the same two hours. The fraction is cut off before multiplying: 2 x 12 = 24, not 25 from 2 x
  // 12.7.
  EXPECT_EQ(controller->CalculatePassiveIncome(1), 24);  // 12.7 -> 12 an hour
  EXPECT_EQ(controller->CalculatePassiveIncome(3), 64);  // 32.7 -> 32 an hour
}

TEST_F(IdleControllerTest, FirstMoneysLevelStartsTheIncomeClockAtThePurchase) {
  IdleController* controller = Launch(200);
  engine::DeviceClock::Advance(5h);  // time before the card was bought earns nothing
  ASSERT_TRUE(CardOf(*controller, "Moneys").TryBuyCard());
  // Without the restart at the purchase, the five hours before it would already be worth 5 x 12 =
  // 60 coins.
  EXPECT_EQ(controller->CalculatePassiveIncome(1), 0);
  engine::DeviceClock::Advance(2h);
  EXPECT_EQ(controller->CalculatePassiveIncome(1), 24);
}

TEST_F(IdleControllerTest, CollectingPaysOnceOrThriceForAVideoAndRestartsTheClock) {
  struct CollectCase {
    const char* name;
    std::function<void(IdleController&)> collect;
    int paid;
    bool clockRestarted;
  };
  const std::vector<CollectCase> cases = {
      {"plain", [](IdleController& c) { c.CollectMoneys(1); }, 36, true},
      {"video watched", [](IdleController& c) { c.OnCollectIncreaseVideoResult(true); }, 108, true},
      {"video declined", [](IdleController& c) { c.OnCollectIncreaseVideoResult(false); }, 0, false},
      {"both events of one popup", [](IdleController& c) {
         c.CollectMoneys(1);
         c.OnCollectIncreaseVideoResult(true);
       }, 36, true},
  };
  for (const CollectCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshInstall();
    engine::DeviceClock::Set(Start);
    StoreLevel("Moneys", 1);
    IdleController* controller = Launch();
    // 3 hours 10 minutes count as 3 hours at 12 coins, which gives 36; a watched video makes it 3
    // x 36 = 108.
    engine::DeviceClock::Advance(3h + 10min);
    controller->CheckIdlePopup();
    ASSERT_EQ(controller->CurrentIncome(), 36);
    c.collect(*controller);
    EXPECT_EQ(Coins(), c.paid);
    // A declined video leaves the 36 waiting and the clock untouched, so the player can still
    // collect them the plain way.
    EXPECT_EQ(controller->CurrentIncome(), c.paid > 0 ? 0 : 36);
    EXPECT_EQ(controller->PlayerData().lastReceivePassiveIncomeTime == engine::DeviceClock::Now(), c.clockRestarted);
    EXPECT_EQ(controller->CalculatePassiveIncome(1), c.clockRestarted ? 0 : 36);
  }
}

TEST_F(IdleControllerTest, IncomeClockIsSavedOnPauseAndReadBackInANewLaunch) {
  StoreLevel("Moneys", 1);
  IdleController* controller = Launch();
  engine::DeviceClock::Advance(2h);
  controller->CheckIdlePopup();
  controller->CollectMoneys(1);
  EXPECT_EQ(Coins(), 24);
  Pause();
  GameEngine().SetApplicationPaused(true);
  // Read through a second store while the game is paused, to see what is on disk at that moment.
  // The empty default cannot equal the expected time, so a missing key fails.
  const auto stored = engine::SaveStore(SaveFolder()).Load<TimePoint>("last_receive_income_time", TimePoint{}, IdleFile);
  EXPECT_EQ(stored, Start + 2h);
  GameEngine().SetApplicationPaused(false);

  Relaunch();
  engine::DeviceClock::Advance(4h);
  // Counts from the stored collection time, so 4 hours at 12 coins give 48. The two hours already
  // paid do not return.
  EXPECT_EQ(Launch()->CalculatePassiveIncome(1), 48);
}

TEST_F(IdleControllerTest, ACollectionKilledBeforeAPauseKeepsTheCoinsAndIsNotOfferedAgain) {
  StoreLevel("Moneys", 1);
  IdleController* controller = Launch();
  Pause();  // the clock reaches the disk at the start time
  engine::DeviceClock::Advance(2h);
  controller->CheckIdlePopup();
  controller->CollectMoneys(1);
  EXPECT_EQ(Coins(), 24);

  Relaunch();  // killed without a pause
  // The pause had put the start time on disk. If the collection had not saved its own time, the
  // new launch would find two hours open and offer the 24 coins a second time.
  EXPECT_EQ(Launch()->CalculatePassiveIncome(1), 0);
  EXPECT_EQ(Coins(), 24);
}

TEST_F(IdleControllerTest, MissingIncomeClockReadsAsNow) {
  StoreLevel("Moneys", 3);
  IdleController* controller = Launch();
  // Had the missing time been read as a date long past, level 3 would pay a full day at once: 24 x
  // 32 = 768 coins.
  EXPECT_EQ(controller->PlayerData().lastReceivePassiveIncomeTime, Start);
  EXPECT_EQ(controller->CalculatePassiveIncome(3), 0);
}

TEST_F(IdleControllerTest, WithoutTheAdServiceNoCardIsFreeAndVideosCountAsNotWatched) {
  // This is the plain controller, without the video overrides of AdIdleController. No coins lock
  // all three cards, so there would be cards to offer if a video were ready.
  IdleController* controller = Launch(0);
  for (const IdleCard& card : controller->IdleCards()) EXPECT_NE(card.dynamicData.state, IdleCardStates::ADS);
  // Even a card shown as free before would stay as it is.
  IdleCard& speed = CardOf(*controller, "Speed");
  speed.dynamicData.state = IdleCardStates::ADS;
  // True says that the tap was taken up, not that the level rose. The video counts as not watched,
  // so the level stays 0.
  EXPECT_TRUE(speed.TryBuyCard());
  EXPECT_EQ(controller->GetIdleLevel("Speed"), 0);
}

TEST_F(IdleControllerTest, OneLockedCardIsOfferedForAVideoAndThenNoneForAWhile) {
  // With 120 coins Force (300) and Moneys (200) are locked, so one of these two is offered. The
  // test works with whichever was drawn.
  AdIdleController* controller = Launch<AdIdleController>(120);  // only Speed (100) is affordable
  auto freeCards = [&] {
    std::vector<std::string> types;
    for (const IdleCard& card : controller->IdleCards())
      if (card.dynamicData.state == IdleCardStates::ADS) types.push_back(card.staticData.type);
    return types;
  };
  ASSERT_EQ(freeCards().size(), 1u);
  EXPECT_NE(freeCards()[0], "Speed") << "only a card the player cannot afford";
  IdleCard& offered = CardOf(*controller, freeCards()[0]);
  EXPECT_EQ(offered.dynamicData.GetUpdateData("{0}").priceText, "Free");

  // A copy of the type, so the checks after the upgrade name the same card whatever happens to the
  // list.
  const std::string type = offered.staticData.type;
  EXPECT_TRUE(offered.TryBuyCard());
  EXPECT_EQ(controller->placements, std::vector<std::string>{"idle_card_upgrade"});
  EXPECT_EQ(controller->GetIdleLevel(type), 1);
  EXPECT_EQ(Coins(), 120) << "a free upgrade takes no coins";
  // Both expensive cards are still out of reach after the upgrade, so the missing offer comes from
  // the waiting time and not from a lack of candidates.
  EXPECT_TRUE(freeCards().empty());

  engine::DeviceClock::Advance(30s);
  // Moving the clock alone recomputes nothing; the offer is looked at again in UpdateCards.
  // Exactly 30 seconds are still too early, and 31 are enough.
  controller->UpdateCards();
  EXPECT_TRUE(freeCards().empty()) << "not before the authored 30 seconds have passed";
  engine::DeviceClock::Advance(1s);
  controller->UpdateCards();
  EXPECT_EQ(freeCards().size(), 1u);
}

TEST_F(IdleControllerTest, DeclinedOrUnavailableVideosChangeNothing) {
  AdIdleController* controller = Launch<AdIdleController>(0);
  controller->watchToTheEnd = false;
  IdleCard* offered = nullptr;
  for (IdleCard& card : controller->IdleCards())
    if (card.dynamicData.state == IdleCardStates::ADS) offered = &card;
  ASSERT_NE(offered, nullptr);
  EXPECT_TRUE(offered->TryBuyCard());
  // As without an ad service, the tap is accepted but the level stays, because the player did not
  // watch to the end.
  EXPECT_EQ(controller->GetIdleLevel(offered->staticData.type), 0);

  controller->videoReady = false;
  // An offer does not outlive its video: once none is ready, the next update takes the ADS state
  // away.
  controller->UpdateCards();
  for (const IdleCard& card : controller->IdleCards()) EXPECT_NE(card.dynamicData.state, IdleCardStates::ADS);
}

TEST_F(IdleControllerTest, NoFreeCardWhenEverythingIsAffordable) {
  // 1000 coins cover the dearest first level of 300, so no card is locked and none qualifies for a
  // video even though one is ready.
  AdIdleController* controller = Launch<AdIdleController>(1000);
  for (const IdleCard& card : controller->IdleCards()) EXPECT_EQ(card.dynamicData.state, IdleCardStates::Unlocked);
}

TEST_F(IdleControllerTest, AuthoringErrorsAreReportedAndLeaveSafeDefaults) {
  _settings->idleCardConfigs[1].positionIndex = 0;  // two cards in slot 0
  _settings->idleCardConfigs[2].positionIndex = 7;  // no such slot
  // Must be in place before Launch, since the positions are checked while the cards are being
  // built.
  engine::LogCapture log;
  IdleController* controller = Launch(1000);
  EXPECT_TRUE(log.Contains("positions must be 0 ... 2"));
  ASSERT_EQ(controller->IdleCards().size(), 3u);
  // The first card to claim slot 0 keeps it. Force, which wants the same slot, and Moneys, which
  // wants slot 7, are left out, so slots 1 and 2 stay empty while the list keeps its three places.
  EXPECT_EQ(controller->IdleCards()[0].staticData.type, "Speed");
  EXPECT_FALSE(controller->IdleCards()[1].TryBuyCard()) << "an empty slot is never bought";

  log.Clear();
  // The settings have no card of this type. The answer is a level info of zeros plus a log line
  // naming the type, so callers need no null check.
  const IdleLevelInfo none = controller->GetIdleInfo(IdleTypes::Evasion);
  EXPECT_EQ(none.price, 0);
  EXPECT_EQ(none.modificator, 0.f);
  EXPECT_TRUE(log.Contains("Evasion"));
}

TEST_F(IdleControllerTest, ControllerWithoutSettingsHasNoCards) {
  CreateWith<MainMoneyHandler>("MainMoneyHandler");
  CreateWith<IdleController>("IdleController");
  // Capturing starts only after the controller was created and still catches the message, so the
  // settings are looked for at first use and not at creation.
  engine::LogCapture log;
  IdleController* controller = IdleController::Instance();
  EXPECT_TRUE(controller->IdleCards().empty());
  EXPECT_TRUE(log.Contains("no IdleSettings"));
  EXPECT_EQ(controller->GetIdleInfo(IdleTypes::Speed).modificator, 0.f);
  engine::DeviceClock::Advance(5h);
  // Asks for level 2 after five hours, so level and time would both allow income; without settings
  // there is no rate to pay by.
  EXPECT_EQ(controller->CalculatePassiveIncome(2), 0);
}

TEST_F(IdleControllerTest, DeleteDataRemovesTheWholeFile) {
  IdleController* controller = Launch(500);
  // The purchase writes the file at once, so there is something to delete.
  ASSERT_TRUE(CardOf(*controller, "Speed").TryBuyCard());
  ASSERT_TRUE(std::filesystem::exists(SaveFolder() / IdleFile));
  // A separate player data object, not the controller's. It works on the same file, and after the
  // deletion an unknown level reads as 0.
  IdlePlayerData data;
  data.DeleteData();
  EXPECT_FALSE(std::filesystem::exists(SaveFolder() / IdleFile));
  EXPECT_EQ(data.GetIdleLevel("Speed"), 0);
}

TEST_F(IdleControllerTest, ShippedControllerTemplateHasTheCrowdSpeedCard) {
  engine::LogCapture log;
  // No controller is created here and the fixture's settings are not used: Instance() has to bring
  // one with its own game data, so this checks the values the game ships with.
  IdleController* controller = IdleController::Instance();
  ASSERT_NE(controller->GameData(), nullptr);
  EXPECT_FALSE(log.Contains("IdleSettings")) << log.Text();
  const IdleCardConfig* speed = controller->GameData()->GetIdleConfig(IdleTypes::Speed);
  ASSERT_NE(speed, nullptr);
  // At level 0 the value is the start value less one step. It is above 0 only while the authored
  // start value is larger than its step, and a crowd with speed 0 would stand still.
  EXPECT_GT(controller->GetIdleInfo(IdleTypes::Speed).modificator, 0.f) << "a new player's crowd runs";
  ASSERT_NE(controller->GameData()->GetIdleConfig(IdleTypes::IdleMoneys), nullptr);
  ASSERT_NE(controller->GameData()->GetIdleConfig(IdleTypes::Force), nullptr);
  // An empty type marks a slot that got no card, so this also shows that the shipped positions
  // leave no gap.
  for (const IdleCard& card : controller->IdleCards()) EXPECT_FALSE(card.staticData.type.empty());
}

}  // namespace

