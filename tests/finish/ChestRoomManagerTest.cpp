// The chest room's rules: what entering costs, how many slots each attempt opens, where the
// best reward hides, and that keys are never spent on a room with nothing in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../GameTestFixture.h"
#include "ChestRoomRig.h"
#include "platform/random/Random.h"

namespace {

using Ardmoss::ResourcesFramework::RewardSO;

class ChestRoomManagerTest : public GameTestFixture {
 protected:
  // The rig creates scene objects, so the base fixture is set up before it and torn down after it.
  void SetUp() override {
    GameTestFixture::SetUp();
    rig = std::make_unique<chest_test::ChestRoomRig>();
    manager = rig->manager;
  }
  void TearDown() override {
    rig.reset();
    GameTestFixture::TearDown();
  }
  void Settings(const engine::Json& fields) { rig->Settings(fields); }
  static void GiveKeys(int count) { chest_test::ChestRoomRig::GiveKeys(count); }
  static int Keys() { return chest_test::ChestRoomRig::Keys(); }
  // Coins1000 is not among the rig's default BaseRewards, so meeting it in a slot identifies the
  // prize.
  RewardSO* bestCoins() { return rig->Reward("Coins1000"); }
  chest_test::OwnableReward* prize() { return rig->prize.get(); }

  std::unique_ptr<chest_test::ChestRoomRig> rig;
  ChestRoomManager* manager = nullptr;
};

TEST_F(ChestRoomManagerTest, ThreeKeysOpenThreeSlotsAndTwoVideosAddThreeEachWithThePrizeInTheLast) {
  Settings(engine::Json::object());
  EXPECT_FALSE(manager->CanShowScreen()) << "no keys, no room";
  GiveKeys(3);
  ASSERT_TRUE(manager->CanShowScreen());

  std::vector<RewardSO*> opened;
  int baseOver = 0, additionalOver = 0, added = 0;
  manager->OnOpenSlotEvent.Subscribe([&](RewardSO* reward) { opened.push_back(reward); });
  manager->OnBaseSlotsIsOver.Subscribe([&] { ++baseOver; });
  manager->OnAdditionalSlotsIsOver.Subscribe([&] { ++additionalOver; });
  manager->OnAddSlotsEvent.Subscribe([&] { ++added; });

  manager->OpenChestRoom();
  EXPECT_EQ(Keys(), 0) << "all keys are spent on entry";
  EXPECT_EQ(manager->CurrentChestData().CanOpenSlotsCount, 3);
  EXPECT_EQ(manager->CurrentChestData().AttemptsLeft, 2);
  ASSERT_EQ(manager->BestReward(), bestCoins());
  const auto& lists = manager->CurrentChestData().ChestRewards();
  ASSERT_EQ(lists.size(), 3u);
  for (const auto& list : lists) EXPECT_EQ(list.size(), 3u);
  EXPECT_TRUE(std::any_of(lists[2].begin(), lists[2].end(), [&](const auto& r) { return r.Get() == bestCoins(); }))
      << "the prize lies among the last attempt's slots";

  // Each round opens one batch of three. OnBaseSlotsIsOver fires when a batch runs out while
  // another video is still on offer, in rounds 0 and 1; the last batch fires
  // OnAdditionalSlotsIsOver instead, so the counts end at 2 and 1. The TryAddSlots closing a round
  // adds the next batch, except after round 2, when no attempts are left.
  for (int round = 0; round < 3; ++round) {
    manager->TryAddSlots();  // slots still closed (or none bought yet): no video
    EXPECT_EQ(added, round);
    for (int i = 0; i < 3; ++i) manager->TryOpenSlot();
    manager->TryOpenSlot();  // none left: nothing happens
    EXPECT_EQ(opened.size(), 3u * (round + 1));
    EXPECT_EQ(baseOver, round < 2 ? round + 1 : 2);
    EXPECT_EQ(additionalOver, round < 2 ? 0 : 1);
    manager->TryAddSlots();
  }
  EXPECT_EQ(added, 2) << "two extra attempts only";
  EXPECT_TRUE(std::none_of(opened.begin(), opened.end(), [](RewardSO* r) { return r == nullptr; }));
  EXPECT_EQ(std::count(opened.begin(), opened.end(), bestCoins()), 1) << "the prize comes out exactly once";
  // The first six rewards come from the entry and the first video, so the search starts at the
  // seventh.
  EXPECT_NE(std::find(opened.begin() + 6, opened.end(), bestCoins()), opened.end());
}

TEST_F(ChestRoomManagerTest, EntrySpendsAllKeysOrJustThePrice) {
  struct Case {
    bool spendAll;
    int keys;
    int left;
  };
  for (const Case& c : {Case{true, 7, 0}, Case{false, 7, 4}, Case{true, 3, 0}, Case{false, 3, 0}}) {
    SCOPED_TRACE(::testing::Message() << "spend all " << c.spendAll << ", keys " << c.keys);
    Settings({{"ShouldSpendAllCurrency", c.spendAll}});
    // Leftover keys are spent first; without this the 4 left by the second case would join the
    // next 3 and the room would be entered with 7.
    Ardmoss::ResourcesFramework::KeysCurrencyHandler::Instance()->TrySpend(Keys());
    GiveKeys(c.keys);
    ASSERT_TRUE(manager->CanShowScreen());
    manager->OpenChestRoom();
    EXPECT_EQ(Keys(), c.left);
    manager->FinishChestRoom();
  }
}

TEST_F(ChestRoomManagerTest, AnOwnedPrizeGivesWayToTheFallbackList) {
  Settings({{"FirstPriorityBestRewards", {"@Prize"}}});
  GiveKeys(3);
  manager->OpenChestRoom();
  EXPECT_EQ(manager->BestReward(), prize());
  // No slot was opened, so the prize is marked owned by hand. CanCollect then turns false and the
  // manager passes over FirstPriorityBestRewards for InfinityCollectionBestRewards.
  prize()->owned = true;
  GiveKeys(3);
  manager->OpenChestRoom();
  EXPECT_EQ(manager->BestReward(), bestCoins());
}

// The entry batch and four unlock attempts give five lists, indexes 0 to 4. From index 2 on, a
// list takes the prize with a chance of one half: 2 gets 0.5, 3 gets half of the rest, 0.25, and
// 4, being last, takes the remaining 0.25.
TEST_F(ChestRoomManagerTest, ThePrizeHidesInALaterAttemptHalfAsOftenEachStep) {
  Settings({{"UnlockAttempts", 4}, {"BestRewardAttemptIndexMin", 2}});
  std::vector<int> found(5, 0);
  const int rooms = 4000;
  // A fixed seed makes the shares repeatable. Over 4000 rooms the standard deviation of a share is
  // at most about 0.008, so 0.04 is a wide margin.
  engine::Random::InitState(7);
  for (int i = 0; i < rooms; ++i) {
    GiveKeys(3);
    manager->OpenChestRoom();
    const auto& lists = manager->CurrentChestData().ChestRewards();
    for (size_t a = 0; a < lists.size(); ++a)
      if (!lists[a].empty() && lists[a].front().Get() == bestCoins()) ++found[a];
  }
  EXPECT_EQ(found[0] + found[1], 0);
  EXPECT_EQ(found[2] + found[3] + found[4], rooms);
  EXPECT_NEAR(found[2] / double(rooms), 0.5, 0.04);
  EXPECT_NEAR(found[3] / double(rooms), 0.25, 0.04);
  EXPECT_NEAR(found[4] / double(rooms), 0.25, 0.04);
}

// The prize list is still filled; just BaseRewards is empty. Five keys would cover the price of
// three, so the refusal comes from the rewards and not from the balance.
TEST_F(ChestRoomManagerTest, ARoomWithNothingToGiveNeverTakesTheKeys) {
  Settings({{"BaseRewards", engine::Json::array()}});
  GiveKeys(5);
  EXPECT_FALSE(manager->CanShowScreen());
  EXPECT_EQ(Keys(), 5);
}

}  // namespace
