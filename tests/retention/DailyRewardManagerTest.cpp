/*
 * Checks a sequence of daily rewards that pays one entry per local calendar day and ends after the
 * last. MakeRewards builds the sequence, Launch gives it to a new manager, and ClaimToday asks for
 * permission before claiming and returns the coins paid. The tests move the device clock or start
 * again on the same save folder between claims, so the stored index and date decide what is
 * offered. Some tests write or damage that save file before a launch to see how loading copes.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../obstacles/TriggerTestRig.h"
#include "../resources/CurrencyTestHelpers.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "retention/DailyRewardGameDataSO.h"
#include "retention/DailyRewardManager.h"

namespace {

using namespace std::chrono_literals;
using Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;
using TimePoint = std::chrono::system_clock::time_point;
using obstacles_test::LogLines;

// The tests read, write and damage this file directly, so the name must match the one the manager
// uses.
const std::string DailyFile = "DailyRewardPlayerData.es3";

TimePoint Local(int year, int month, int day, int hour = 10) {
  return *engine::LocalCalendar::MakeLocal(year, month, day, hour);
}

class DailyRewardManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::DeviceClock::Set(Local(2026, 12, 25));
    // 18 entries make two full pages of nine. Tests that need another length call MakeRewards
    // again before Launch.
    MakeRewards(18);
  }
  void TearDown() override {
    // The shared clock is put back only after the scene is gone, so the teardown still runs under
    // the test's date.
    GameTestFixture::TearDown();
    engine::DeviceClock::Reset();
  }

  // Day i pays (i + 1) x 10 coins.
  void MakeRewards(int count) {
    // The data holds bare pointers to rewards owned by _rewards, so both are rebuilt together. Do
    // not call this once a manager has been given the old data.
    _rewards.clear();
    _data = std::make_unique<DailyRewardGameDataSO>();
    _data->SetName("TestDailyRewards");
    for (int i = 0; i < count; ++i) {
      auto reward = std::make_unique<MainCurrencyRewardSO>();
      engine::LoadContext ctx;
      engine::reflection::ReadObject([&](engine::Visitor& v) { reward->Reflect(v); }, {{"amountToAdd", (i + 1) * 10}},
                                     ctx);
      // The pointer is taken before the move in the next statement, which leaves reward empty.
      _data->rewards.emplace_back(reward.get());
      _rewards.push_back(std::move(reward));
    }
  }

  DailyRewardManager* Launch() {
    CreateWith<MainMoneyHandler>("MainMoneyHandler");
    auto* manager = CreateWith<DailyRewardManager>("DailyRewardManager");
    currency_test::SetReference(*manager, "gameData", _data.get());
    // The data arrives after the creation's Initialize, as a content file would give it first.
    manager->Initialize();
    return manager;
  }
  void Relaunch() { currency_test::FreshLaunch(GameScene(), SaveFolder()); }
  int Coins() const { return MainMoneyHandler::Instance()->Balance(); }
  // Claims through the manager's own check, as the menu button does: the coins paid.
  int ClaimToday(DailyRewardManager& manager) {
    // The gain is measured as a difference, because the balance carries over from earlier claims
    // and launches.
    const int before = Coins();
    if (!manager.CanReceiveReward()) return 0;
    manager.RewardClaimed();
    return Coins() - before;
  }

  std::unique_ptr<DailyRewardGameDataSO> _data;
  std::vector<std::unique_ptr<MainCurrencyRewardSO>> _rewards;
};

TEST_F(DailyRewardManagerTest, PagesOfNineMarkTheDaysAroundToday) {
  struct Case {
    int next;
    int firstDay;
    int size;
    int current;
  };
  // The page starts at the index rounded down to a multiple of nine, and the marker is the
  // remainder. Index 10 gives first day 9 and marker 1; index 8 is still the last place of the
  // first page, and 9 opens the second.
  const std::vector<Case> cases = {{0, 0, 9, 0}, {8, 0, 9, 8}, {9, 9, 9, 0}, {10, 9, 9, 1}, {17, 9, 9, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    const DailyRewardsStack page = _data->GetCurrentRewardsStack(c.next);
    ASSERT_EQ(static_cast<int>(page.stack.size()), c.size);
    EXPECT_EQ(page.stack.front().dayIndex, c.firstDay);
    EXPECT_EQ(page.stack.back().dayIndex, c.firstDay + c.size - 1);
    EXPECT_EQ(page.stack.front().reward, _rewards[c.firstDay].get());
    EXPECT_EQ(page.currentRewardIndexInStack, c.current);
  }
  // A list that breaks the rule still pages safely: the short page holds what exists.
  MakeRewards(12);
  // Of the second page only days 9, 10 and 11 exist, so three entries are returned, and index 10
  // is still at place 1.
  const DailyRewardsStack shortPage = _data->GetCurrentRewardsStack(10);
  EXPECT_EQ(shortPage.stack.size(), 3u);
  EXPECT_EQ(shortPage.currentRewardIndexInStack, 1);
}

TEST_F(DailyRewardManagerTest, ListsThatCannotBePagedAreReported) {
  struct Case {
    int count;
    bool tooFew;
    bool notMultiple;
  };
  // The two messages are independent. 0 is too few but counts as a multiple of 9, 5 breaks both
  // rules, and 10 breaks only the second.
  for (const Case& c : std::vector<Case>{{0, true, false}, {5, true, true}, {9, false, false}, {10, false, true},
                                         {18, false, false}}) {
    SCOPED_TRACE(c.count);
    MakeRewards(c.count);
    // Created anew for each count, so lines logged for an earlier list cannot satisfy this one.
    LogLines logged;
    _data->Initialize();
    EXPECT_EQ(logged.Has("amount of rewards is less than 9"), c.tooFew);
    EXPECT_EQ(logged.Has("amount of rewards must be a multiple of 9"), c.notMultiple);
  }
}

TEST_F(DailyRewardManagerTest, ClaimingOnDayOneAndDayThreeGivesRewardsOneAndTwo) {
  DailyRewardManager* manager = Launch();
  EXPECT_EQ(ClaimToday(*manager), 10);
  // The same day offers nothing more, also after a restart.
  EXPECT_EQ(ClaimToday(*manager), 0);
  Relaunch();
  manager = Launch();
  EXPECT_EQ(ClaimToday(*manager), 0);

  // Two days later: missed days reset nothing, the next claim is day 2's.
  engine::DeviceClock::Set(Local(2026, 12, 27));
  Relaunch();
  manager = Launch();
  EXPECT_EQ(ClaimToday(*manager), 20);
  // The index counts from 0 and names the next reward to pay, so it is 2 after two claims. The
  // default of -1 makes a missing key fail the check.
  EXPECT_EQ(engine::SaveStore::Instance().Load<int>("NEXT_TO_RECEIVE_INDEX", -1, DailyFile), 2);
  EXPECT_EQ(engine::SaveStore::Instance().Load<TimePoint>("LAST_RECEIVE_DATE_TIME", {}, DailyFile),
            Local(2026, 12, 27));
}

TEST_F(DailyRewardManagerTest, ADayBoundaryIsTheLocalMidnight) {
  engine::DeviceClock::Set(Local(2026, 12, 25, 23) + 59min);
  DailyRewardManager* manager = Launch();
  EXPECT_EQ(ClaimToday(*manager), 10);
  // One minute leads from 23:59 to 00:00, and that is enough: what counts is the calendar date,
  // not 24 hours since the last claim.
  engine::DeviceClock::Advance(1min);
  EXPECT_EQ(ClaimToday(*manager), 20);
}

TEST_F(DailyRewardManagerTest, AClockSetBackNeverPaysTwice) {
  DailyRewardManager* manager = Launch();
  EXPECT_EQ(ClaimToday(*manager), 10);
  // The player moves the date back a day to claim "yesterday" again.
  engine::DeviceClock::Advance(-24h);
  {
    LogLines logged;
    // The clock now says the 24th while the last claim is stored for the 25th. Such a date blocks
    // the claim and is logged.
    EXPECT_EQ(ClaimToday(*manager), 0);
    EXPECT_TRUE(logged.Has("lies in the future"));
  }
  EXPECT_EQ(ClaimToday(*manager), 0);
  // The next day on the changed clock pays the next reward, and only once.
  engine::DeviceClock::Advance(24h);
  // The clock is back on the 25th, the day of the first claim, and still pays. The refused check
  // must therefore have replaced the stored date, or the 25th would count as claimed and the
  // player would stay blocked.
  EXPECT_EQ(ClaimToday(*manager), 20);
  EXPECT_EQ(ClaimToday(*manager), 0);
}

TEST_F(DailyRewardManagerTest, TheSameDayAndMonthAYearLaterCountsAsClaimed) {
  DailyRewardManager* manager = Launch();
  EXPECT_EQ(ClaimToday(*manager), 10);
  // Only the day and the month are compared, so the 25th of the next year still reads as received,
  // and the 26th does not.
  engine::DeviceClock::Set(Local(2027, 12, 25));
  EXPECT_TRUE(manager->IsReceivedRewardToday());
  engine::DeviceClock::Set(Local(2027, 12, 26));
  EXPECT_FALSE(manager->IsReceivedRewardToday());
}

TEST_F(DailyRewardManagerTest, TheLastRewardEndsTheFeature) {
  MakeRewards(9);
  DailyRewardManager* manager = Launch();
  int paid = 0;
  // Runs three days longer than the list of nine. The extra days must add 0, so the total stays at
  // 450 coins.
  for (int day = 0; day < 12; ++day) {
    paid += ClaimToday(*manager);
    engine::DeviceClock::Advance(24h);
  }
  EXPECT_EQ(paid, 10 + 20 + 30 + 40 + 50 + 60 + 70 + 80 + 90);
  EXPECT_FALSE(manager->CanReceiveReward());
  EXPECT_EQ(manager->StartDailyReward(false), nullptr);
  // Nothing left to pay even when asked directly.
  const int before = Coins();
  // Skips the CanReceiveReward check on purpose: with the index past the end, RewardClaimed has no
  // entry to pay.
  manager->RewardClaimed();
  EXPECT_EQ(Coins(), before);
}

TEST_F(DailyRewardManagerTest, AnEmptySequenceOffersNothing) {
  // With no entries the starting index 0 is already past the end, so the feature is over before it
  // begins.
  MakeRewards(0);
  DailyRewardManager* manager = Launch();
  EXPECT_FALSE(manager->CanReceiveReward());
  EXPECT_EQ(manager->StartDailyReward(), nullptr);
}

TEST_F(DailyRewardManagerTest, ADamagedFileIsKeptAsideAndTheRewardsStartAgain) {
  {
    DailyRewardManager* manager = Launch();
    EXPECT_EQ(ClaimToday(*manager), 10);
  }
  Relaunch();
  std::filesystem::path file = SaveFolder() / DailyFile;
  {
    // The inner block closes the stream, so the cut-off text is on disk before Launch reads it.
    std::ofstream out(file, std::ios::trunc);
    out << "{ \"NEXT_TO_RECEIVE_INDEX\": 3, ";
  }
  engine::DeviceClock::Advance(24h);
  LogLines logged;
  DailyRewardManager* manager = Launch();
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() / (DailyFile + ".corrupt")));
  // The 3 in the broken text is not picked up. The whole file is given up, and the claim pays day
  // one's 10 coins again.
  EXPECT_EQ(manager->PlayerData().nextToReceiveIndex, 0);
  EXPECT_EQ(ClaimToday(*manager), 10);
}

TEST_F(DailyRewardManagerTest, BadStoredValuesReadAsAFreshStart) {
  // Both values are stored before Launch, so the manager meets them while loading. The text is no
  // date and counts as no claim yet; the index -4 lies before the list and becomes 0.
  engine::SaveStore::Instance().Save<std::string>("LAST_RECEIVE_DATE_TIME", "yesterday-ish", DailyFile);
  engine::SaveStore::Instance().Save<int>("NEXT_TO_RECEIVE_INDEX", -4, DailyFile);
  LogLines logged;
  DailyRewardManager* manager = Launch();
  EXPECT_TRUE(logged.Has("NEXT_TO_RECEIVE_INDEX"));
  EXPECT_EQ(manager->PlayerData().nextToReceiveIndex, 0);
  EXPECT_EQ(ClaimToday(*manager), 10);
}

}  // namespace
