/*
 * Plays the retention features from the main menu by taps: daily rewards, idle upgrades, offline
 * income, missions, the fortune wheel and the location strip. A test writes the saves it needs,
 * starts the game on a chosen date, taps, and compares balances, popups and manager state.
 * Restarting on another date keeps the saves, which is how the tests pass from day to day and show
 * what outlives a closed game. Saves have to be written before the start, and pointers into one
 * session must not be used in the next.
 */
#include <chrono>
#include <string>

#include "../ui/ScreenScenario.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainMoneyHandler.h"
#include "retention/BaseDailyRewardScreen.h"
#include "retention/DailyMissionManager.h"
#include "retention/DailyMissionsScreen.h"
#include "retention/DailyRewardManager.h"
#include "retention/FortuneWheelScreen.h"
#include "retention/IdleController.h"
#include "retention/RewardPopupBase.h"
#include "retention/RewardUIElement.h"
#include "retention/IdlePopUp.h"
#include "retention/IdleUi.h"
#include "levels/StatisticsManager.h"
#include "ui/CommonLocationImageUiElement.h"
#include "ui/CommonLocationProgressUiController.h"
#include "ui/CurrencyUiObject.h"
#include "ui/GameScreen.h"
#include "ui/UniversalScreen.h"
#include "ui/ResultScreenBase.h"
#include "levels/LevelsManager.h"

namespace {

using namespace std::chrono_literals;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

// The name begins with two bytes outside ASCII, so typing it with a plain letter would name
// another file, and the coins saved by a test would not reach the game.
const std::string CurrencyFile = "\xD0\xA1urrenciesData.es3";

// The shipped menu, played by taps: the idle cards, the offline-income popup and the daily
// rewards, on a chosen date.
class RetentionMenuTest : public ui_test::ScreenScenario {
 protected:
  // A date that cannot be parsed stops here, before a game is started on it.
  void StartOn(const char* now) {
    options.now = engine::LocalCalendar::ParseLocal(now);
    ASSERT_TRUE(options.now);
    Start();
  }
  // Closes the running game before the next one starts; the saves stay. Every screen, popup and
  // manager pointer taken earlier is dead afterwards and has to be fetched again.
  void Restart(const char* now) {
    session.reset();
    StartOn(now);
  }
  static GameScreen* Menu() { return Screens()->GetCurrentScreen<GameScreen>(); }
  static int Coins() { return MainMoneyHandler::Instance()->Balance(); }
  // Counts the coin pictures on their way to the counter. Without a universal screen the count is
  // zero.
  static int FlyingCoins() {
    auto* universal = Screens()->GetUniversalScreen<UniversalScreen>();
    return universal ? static_cast<int>(universal->gameObject()->GetComponentsInChildren<CurrencyUiObject>(false).size()) : 0;
  }
  // Takes the first shown popup of type T or of a class derived from it, so a base class such as
  // RewardPopupBase finds whichever prize popup is open. Unlike a search for active popups, it
  // counts one for as long as it is in the shown list.
  template <class T>
  static T* Popup() {
    for (const auto& popup : Screens()->ShowedPopups())
      if (auto* found = dynamic_cast<T*>(popup.Get())) return found;
    return nullptr;
  }
};

TEST_F(RetentionMenuTest, DailyRewardsOfDayOneAndDayTwoAreClaimedFromTheMenu) {
  StartOn("2026-12-25T10:00:00");
  ASSERT_NE(Menu(), nullptr);
  TapOn(Find<engine::Button>(Menu(), "RetentionMenu/DailyRewards"));
  auto* popup = Popup<BaseDailyRewardScreen>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Elements().size(), 9u);
  // On a first day the first element can be claimed and the next is still to come; the shown day
  // numbers start at one, so index 1 reads "2".
  EXPECT_EQ(popup->Elements()[0]->State(), DailyRewardStates::CurrentReceive);
  EXPECT_EQ(popup->Elements()[1]->State(), DailyRewardStates::NotReceived);
  EXPECT_EQ(TextAt(popup->Elements()[1], "Day/Text"), "2");
  EXPECT_EQ(TextAt(popup->Elements()[1], "Amount"), "100");
  // Payments are measured as a difference, so the balance the game starts with does not matter.
  const int before = Coins();
  TapOn(popup->ClaimButton());
  // Lets the popup finish closing before the balance and the popup list are checked.
  Frames(60);
  EXPECT_EQ(Coins() - before, 50);
  EXPECT_EQ(Popup<BaseDailyRewardScreen>(), nullptr);
  // Today's is taken: the button offers nothing more.
  TapOn(Find<engine::Button>(Menu(), "RetentionMenu/DailyRewards"));
  EXPECT_EQ(Popup<BaseDailyRewardScreen>(), nullptr);

  // The next calendar day moves the claim on by one: index 0 is now received and index 1 is on
  // offer.
  Restart("2026-12-26T10:00:00");
  TapOn(Find<engine::Button>(Menu(), "RetentionMenu/DailyRewards"));
  popup = Popup<BaseDailyRewardScreen>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Elements()[0]->State(), DailyRewardStates::Received);
  EXPECT_EQ(popup->Elements()[1]->State(), DailyRewardStates::CurrentReceive);
  const int second = Coins();
  TapOn(popup->ClaimButton());
  Frames(60);
  EXPECT_EQ(Coins() - second, 100);
  // The saved index counts from zero: after claiming elements 0 and 1, the next to receive is 2.
  EXPECT_EQ(engine::SaveStore::Instance().Load<int>("NEXT_TO_RECEIVE_INDEX", -1, "DailyRewardPlayerData.es3"), 2);
}

TEST_F(RetentionMenuTest, AnIdleCardIsUpgradedByATapWhenTheCoinsAreThere) {
  // Enough for one upgrade but not for two: 120 less the price of 100 leaves 20.
  engine::SaveStore::Instance().Save<int>("CURRENCY_MAIN", 120, CurrencyFile);
  StartOn("2026-12-25T10:00:00");
  auto* speed = Find<engine::Button>(Menu(), "IdleCards/Speed");
  auto* force = Find<engine::Button>(Menu(), "IdleCards/Force");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(ui_test::ScreenScenario::TextAt(Menu(), "IdleCards/Speed/Price/Text"), "100");
  TapOn(speed);
  EXPECT_EQ(Coins(), 20);
  // The controller counts levels from zero and the card shows one more, so level 1 reads "LVL 2".
  // The price rises with it, from 100 to 160.
  EXPECT_EQ(IdleController::Instance()->GetIdleLevel("Speed"), 1);
  EXPECT_EQ(TextAt(Menu(), "IdleCards/Speed/Level"), "LVL 2");
  EXPECT_EQ(TextAt(Menu(), "IdleCards/Speed/Price/Text"), "160");
  // Too dear now: a tap changes nothing.
  TapOn(force);
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(IdleController::Instance()->GetIdleLevel("Force"), 0);
}

TEST_F(RetentionMenuTest, TheOfflineIncomeIsOfferedOnTheMenuAndPaidOnce) {
  // Income at level 1 of the shipped card: 20 coins an hour; away 5 hours.
  engine::SaveStore::Instance().Save<int>("idle_level_Moneys", 1, "IdleData.es3");
  engine::SaveStore::Instance().Save("last_receive_income_time",
                                     *engine::LocalCalendar::ParseLocal("2026-12-25T05:00:00"), "IdleData.es3");
  StartOn("2026-12-25T10:00:00");
  auto* popup = Popup<IdlePopUp>();
  ASSERT_NE(popup, nullptr);
  // Five hours at 20 coins an hour.
  EXPECT_EQ(popup->IncomeText()->GetText(), "+ 100");
  const int before = Coins();
  // The plain collection waits two seconds.
  TapOn(popup->CollectButton());
  EXPECT_EQ(Coins(), before);
  EXPECT_NE(Popup<IdlePopUp>(), nullptr);
  // Runs past the two seconds for which the early tap was ignored.
  RunUntilRealtime(2.5);
  // No coin is in the air yet, so those counted after the tap must come from this payment.
  EXPECT_EQ(FlyingCoins(), 0);
  TapOn(popup->CollectButton());
  EXPECT_EQ(Coins() - before, 100) << "paid at once, with the income clock";
  // The balance changes with the tap itself; the flying coins are only for show and need a frame
  // to appear.
  Frame();
  EXPECT_GT(FlyingCoins(), 0) << "the coins fly from the popup into the counter";
  Frames(60);
  EXPECT_EQ(Popup<IdlePopUp>(), nullptr);
  // The wait is limited to 600 frames, so a coin that never lands fails the test instead of
  // hanging it.
  ASSERT_TRUE(FramesUntil([this] { return FlyingCoins() == 0; }, 600)) << "every coin lands";
  // A second tap on the same button, after the popup has gone, must not pay the income again.
  TapOn(popup->CollectButton());
  EXPECT_EQ(Coins() - before, 100);
}

TEST_F(RetentionMenuTest, WithoutTheAdServiceTheBetterCollectionPaysNothing) {
  engine::SaveStore::Instance().Save<int>("idle_level_Moneys", 1, "IdleData.es3");
  engine::SaveStore::Instance().Save("last_receive_income_time",
                                     *engine::LocalCalendar::ParseLocal("2026-12-25T08:00:00"), "IdleData.es3");
  StartOn("2026-12-25T10:00:00");
  auto* popup = Popup<IdlePopUp>();
  ASSERT_NE(popup, nullptr);
  const int before = Coins();
  // With no ad to watch nothing is paid, and the popup stays open so that the plain collection can
  // still be chosen.
  TapOn(popup->CollectIncreaseButton());
  EXPECT_EQ(Coins(), before);
  EXPECT_NE(Popup<IdlePopUp>(), nullptr);
}

TEST_F(RetentionMenuTest, AWonLevelCountsTowardTheMissionsAndAClaimReplacesTheMission) {
  // The day's set, drawn earlier today.
  engine::SaveStore& saves = engine::SaveStore::Instance();
  // The date and the set belong together: with a date of the same day the start takes up the three
  // saved missions, so the test can name them.
  saves.Save(DailyMissionManager::LastActiveDailyMissionDateKey, *engine::LocalCalendar::ParseLocal("2026-12-25T08:00:00"));
  const nlohmann::json record = {{"currentValue", 0}, {"targetValue", 3}, {"isCompleted", false}};
  // Each key is a mission type and each value its progress; all three begin at 0 of 3.
  saves.SaveJson(DailyMissionManager::LastActiveMissionsKey,
                 {{"Game/PlayLevels", record}, {"Game/WinLevels", record}, {"Game/CollectCoins", record}});
  StartOn("2026-12-25T10:00:00");
  DailyMissionManager* missions = DailyMissionManager::Instance();
  ASSERT_EQ(missions->ActiveMissions().size(), 3u);
  ASSERT_NE(missions->ActiveMission("Game/PlayLevels"), nullptr);
  // The level has to be under way before it can be finished, so it is started by a press and the
  // finger is lifted again.
  PressToStart();
  finger.Release(0);
  Frame();
  Level()->FinishLevel(true);
  ASSERT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<ResultScreenBase>() != nullptr; }, 600));
  // One won level counts for both playing and winning, while the coin mission stays at zero.
  EXPECT_EQ(missions->ActiveMission("Game/PlayLevels")->CurrentValue(), 1);
  EXPECT_EQ(missions->ActiveMission("Game/WinLevels")->CurrentValue(), 1);
  ASSERT_NE(missions->ActiveMission("Game/CollectCoins"), nullptr);
  EXPECT_EQ(missions->ActiveMission("Game/CollectCoins")->CurrentValue(), 0) << "no coin was picked up";

  // The first mission is made complete as gameplay would, then claimed on the popup.
  const std::string type = "Game/WinLevels";
  // Far above the target of 3, so the mission is complete whatever progress it had.
  missions->AddValueToMission(type, 100000);
  // The restart two hours later, on the same day, shows that the completed mission was saved. The
  // old manager pointer ends with the session, hence the new one below.
  session.reset();
  StartOn("2026-12-25T12:00:00");
  missions = DailyMissionManager::Instance();
  ASSERT_TRUE(missions->ActiveMission(type));
  ASSERT_TRUE(missions->ActiveMission(type)->IsCompleted());
  // The badge is lit while a completed mission waits to be claimed.
  EXPECT_TRUE(Find<engine::GameObject>(Menu(), "RetentionMenu/Missions/Badge")->ActiveSelf());
  TapOn(Find<engine::Button>(Menu(), "RetentionMenu/Missions"));
  auto* popup = Popup<DailyMissionsScreen>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Elements().size(), 3u);
  DailyMissionUiElement* ready = nullptr;
  for (const auto& element : popup->Elements())
    if (element->MissionType() == type) ready = element.Get();
  ASSERT_NE(ready, nullptr);
  const int before = Coins();
  // The claim pays and swaps the mission at once: the type is no longer active, yet there are
  // still three missions.
  TapOn(ready->ClaimButton());
  EXPECT_GT(Coins(), before);
  EXPECT_EQ(missions->ActiveMission(type), nullptr);
  EXPECT_EQ(missions->ActiveMissions().size(), 3u);
  // The popup needs a moment to show the replacement, so its elements are read only after two
  // frames.
  Frames(2);
  EXPECT_EQ(popup->Elements().size(), 3u);
  for (const auto& element : popup->Elements()) EXPECT_NE(element->MissionType(), type);
  // Nothing complete is left to claim, so the badge goes out.
  EXPECT_FALSE(Find<engine::GameObject>(Menu(), "RetentionMenu/Missions/Badge")->ActiveSelf());
}

TEST_F(RetentionMenuTest, TheShippedMissionsOfferASkipThatHeadlessNeverCompletesAMission) {
  // No set is saved here, so the game supplies its own. The test takes whichever mission comes
  // first and reads its type from the element.
  StartOn("2026-12-25T10:00:00");
  TapOn(Find<engine::Button>(Menu(), "RetentionMenu/Missions"));
  auto* popup = Popup<DailyMissionsScreen>();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->Elements().empty());
  DailyMissionUiElement* element = popup->Elements().front().Get();
  ASSERT_NE(element->SkipButton(), nullptr) << "the shipped missions offer a skip";
  EXPECT_TRUE(element->SkipButton()->gameObject()->ActiveInHierarchy());
  const std::string type = element->MissionType();
  TapOn(element->SkipButton());
  Frames(2);
  // Headless there is never a video: the skip is not paid for.
  ASSERT_NE(DailyMissionManager::Instance()->ActiveMission(type), nullptr);
  EXPECT_FALSE(DailyMissionManager::Instance()->ActiveMission(type)->IsCompleted());
}

TEST_F(RetentionMenuTest, TheWheelGivesOneFreeSpinADayAndItsPrizeIsNeverLost) {
  StartOn("2026-12-25T10:00:00");
  auto* menuWheel = Find<engine::Button>(Menu(), "RetentionMenu/Wheel");
  EXPECT_TRUE(Find<engine::GameObject>(Menu(), "RetentionMenu/Wheel/Badge")->ActiveSelf());
  TapOn(menuWheel);
  auto* wheel = Popup<FortuneWheelScreen>();
  ASSERT_NE(wheel, nullptr);
  TapOn(wheel->SpinButton());
  ASSERT_TRUE(wheel->Wheel()->IsSpinning());
  // The spin ends by opening the prize popup; the frame limit keeps a wheel that never stops from
  // hanging the test.
  ASSERT_TRUE(FramesUntil([&] { return Popup<RewardPopupBase>() != nullptr; }, 2000));
  // The slice and its prize are read now because the wheel is gone after the restart. The amount
  // is parsed from the reward's text, so that text has to start with a number.
  const int slice = wheel->Wheel()->CurrentSliceIndex;
  const int prize = std::stoi(RewardUIElement::RewardString(wheel->Wheel()->RewardOf(slice)));

  // The game is closed on the prize: it is offered again, and paid once.
  Restart("2026-12-25T11:00:00");
  // The free spin counts as used although its prize has not been claimed.
  EXPECT_FALSE(Find<engine::GameObject>(Menu(), "RetentionMenu/Wheel/Badge")->ActiveSelf());
  TapOn(Find<engine::Button>(Menu(), "RetentionMenu/Wheel"));
  // Opening the wheel brings up the unclaimed prize without another spin.
  auto* prizePopup = Popup<RewardPopupBase>();
  ASSERT_NE(prizePopup, nullptr);
  const int before = Coins();
  TapOn(prizePopup->MainClaimButton());
  EXPECT_EQ(Coins() - before, prize);
  Frames(60);
  EXPECT_EQ(Popup<RewardPopupBase>(), nullptr);

  // No second free spin today (and no video to pay for one).
  wheel = Popup<FortuneWheelScreen>();
  ASSERT_NE(wheel, nullptr);
  TapOn(wheel->SpinButton());
  EXPECT_FALSE(wheel->Wheel()->IsSpinning());

  // A clock set back is not a new day; the real next day is.
  Restart("2026-12-24T11:00:00");
  // The 24th differs from the day of the spin but comes before it, so a test for a mere difference
  // of dates would wrongly give a spin.
  EXPECT_FALSE(FortuneWheelScreen::IsFreeSpinAvailable());
  // 23 hours after the spin at 10:00 on the 25th: the calendar day decides, not a full 24 hours.
  Restart("2026-12-26T09:00:00");
  EXPECT_TRUE(FortuneWheelScreen::IsFreeSpinAvailable());
  EXPECT_TRUE(Find<engine::GameObject>(Menu(), "RetentionMenu/Wheel/Badge")->ActiveSelf());
}

TEST_F(RetentionMenuTest, TheLocationStripMarksTheLevelsOfTheLocationBeingPlayed) {
  using Progress = CommonLocationProgressUiElement::ProgressType;
  // Places the player on the second level of the location after the tutorial, so one level is
  // behind and one is being played.
  SaveProgress(1, 1, 3);
  StartOn("2026-12-25T10:00:00");
  auto* strip = Find<CommonLocationProgressUiController>(Menu(), "LocationStrip");
  ASSERT_NE(strip, nullptr);
  // Collects the marks of visible elements only, because the strip keeps spare ones hidden.
  auto states = [strip] {
    std::vector<Progress> seen;
    for (const auto& element : strip->CreatedElements())
      if (element && element->gameObject()->ActiveSelf()) seen.push_back(element->Progress());
    return seen;
  };
  // One mark per level of the location, however many the catalogue gives it.
  const size_t levels = LevelsManager::Instance()->CurrentLocationInfo()->LocationLevels.size();
  // Guarantees at least one level after the current one; with fewer than two, the resize below
  // would cut the expected list short.
  ASSERT_GT(levels, 2u);
  std::vector<Progress> expected{Progress::Completed, Progress::Current};
  // Fills the rest with Disabled: five levels would give Completed, Current and three times
  // Disabled.
  expected.resize(levels, Progress::Disabled);
  EXPECT_EQ(states(), expected);
  // The ends show the pictures of the location being played and of the next one.
  auto picture = [](CommonLocationUiSideElement* end) {
    auto* image = dynamic_cast<CommonLocationImageUiElement*>(end);
    return image && image->LocationImage() ? image->LocationImage()->Sprite() : std::string("(none)");
  };
  EXPECT_EQ(picture(strip->CurrentLocationImage()), "location-valley");
  EXPECT_EQ(picture(strip->NextLocationImage()), "location-canyon");
  // Back in the two-level tutorial: the other elements are kept but not shown.
  StatisticsManager::Instance()->SetCurrentLocationIndex(0);
  StatisticsManager::Instance()->SetCurrentLocationLevelIndex(0);
  // The new position is set directly in the statistics, so the strip is shown again to take it up.
  strip->Show();
  // The elements made for the longer location are all still there, though only two of them are
  // visible.
  EXPECT_EQ(strip->CreatedElements().size(), levels);
  EXPECT_EQ(states(), (std::vector<Progress>{Progress::Current, Progress::Disabled}));
  EXPECT_EQ(picture(strip->CurrentLocationImage()), "location-training");
  EXPECT_EQ(picture(strip->NextLocationImage()), "location-valley");
}

TEST_F(RetentionMenuTest, LongLocationsShrinkTheStrip) {
  StartOn("2026-12-25T10:00:00");
  auto* strip = Find<CommonLocationProgressUiController>(Menu(), "LocationStrip");
  ASSERT_NE(strip, nullptr);
  // Sets the limits by hand so that the sums do not hang on the shipped values. Twelve elements
  // are two over the limit of ten, and 1 - 2 × 0.05 gives 0.9; at ten or fewer the strip keeps its
  // full size and is never enlarged.
  SetFields(strip, {{"_maxNormalELementsCount", 10}, {"_downScalePerElement", 0.05}});
  EXPECT_FLOAT_EQ(strip->ScaleFor(12), 0.9f);
  EXPECT_FLOAT_EQ(strip->ScaleFor(10), 1.f);
  EXPECT_FLOAT_EQ(strip->ScaleFor(3), 1.f);
}

}  // namespace
