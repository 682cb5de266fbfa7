/*
 * Checks what a coin reward pays, how it describes itself, and that the shipped game settings
 * refer to usable rewards. Reward() builds an asset through the same reflection reading that
 * content uses, and Coins() prepares the handler that collects the money. The amount paid combines
 * a fixed base with a multiplier and an addition kept on the reward object, so these stay in force
 * from one collection to the next until they are changed.
 */
#include <climits>
#include <string>
#include <vector>

#include "CurrencyTestHelpers.h"
#include "resources/GameSettings.h"
#include "platform/resources/Resources.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "resources/RewardTypes.h"

namespace {

using namespace Ardmoss::ResourcesFramework;
using Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

class RewardTest : public GameTestFixture {
 protected:
  static std::unique_ptr<MainCurrencyRewardSO> Reward(int amount) {
    auto reward = std::make_unique<MainCurrencyRewardSO>();
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { reward->Reflect(v); }, {{"amountToAdd", amount}}, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    return reward;
  }
  // The currency data must be attached before the first Instance() call, which loads the handler.
  // Leaving the icon empty gives a handler without any currency data.
  MainMoneyHandler* Coins(int balance, const std::string& icon = "") {
    MainMoneyHandler* handler = CreateWith<MainMoneyHandler>("MainMoneyHandler");
    if (!icon.empty()) {
      _data = currency_test::MakeCurrencyData(0, icon);
      currency_test::SetReference(*handler, "_currencyData", _data.get());
    }
    MainMoneyHandler::Instance()->AddResource(balance);
    return handler;
  }
  // Owned here because the handler only receives a raw pointer to it.
  std::unique_ptr<CurrencyDataSO> _data;
};

struct AmountCase {
  int amount;
  float multiplier;
  int addition;
  int paid;
};

// Exact halves go to the even neighbour: 3 x 1.5 = 4.5 pays 4, while 5 x 1.5 = 7.5 pays 8. Other
// fractions go to the nearest whole number, so 24.8 pays 25 and 24.4 pays 24. A negative addition
// can take the result below zero, as 10 - 15 = -5 shows.
TEST_F(RewardTest, AmountToAddRoundsMultiplierTimesAmountPlusAdditionHalvesToEven) {
  const std::vector<AmountCase> cases = {
      {100, 2.5f, 3, 253}, {3, 1.5f, 0, 4},  {5, 1.5f, 0, 8},   {50, 1.f, 0, 50}, {50, 3.f, 0, 150},
      {9, 0.5f, 0, 4},     {7, 0.5f, 0, 4},  {11, 0.5f, 0, 6},  {0, 4.f, 7, 7},   {10, 1.f, -15, -5},
      {20, 1.26f, 0, 25},  {20, 1.24f, 0, 25}, {20, 1.22f, 0, 24},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " x " << c.multiplier << " + " << c.addition);
    auto reward = Reward(c.amount);
    reward->SetRewardMultiplier(c.multiplier);
    reward->SetAdditionalAmount(c.addition);
    EXPECT_EQ(reward->Amount(), c.amount);
    EXPECT_EQ(reward->AmountToAdd(), c.paid);
  }
}

// The 7 coins grow by 50 x 3 to 157 in a single event, and then by the plain 50 to 207. ToString()
// ignores the multiplier, so a screen that shows the scaled sum has to use AmountToAdd().
TEST_F(RewardTest, CollectingPaysTheScaledAmountIntoTheCoinsWhileTheTextStaysTheBaseAmount) {
  MainMoneyHandler* coins = Coins(7);
  std::vector<int> seen;
  coins->UpdateBalance.Subscribe([&](CurrencyUpdateData data) { seen.push_back(data.newBalance); });
  auto reward = Reward(50);
  reward->SetRewardMultiplier(3.f);
  reward->Collect();
  EXPECT_EQ(coins->Balance(), 157);
  EXPECT_EQ(seen, std::vector<int>{157});
  EXPECT_EQ(reward->ToString(), "50");

  // Reset to 1 by whoever scaled it: the next collection pays the base amount.
  reward->SetRewardMultiplier(1.f);
  reward->Collect();
  EXPECT_EQ(coins->Balance(), 207);
}

TEST_F(RewardTest, SetAmountMakesTheRewardPayTheGivenSumAtMultiplierOne) {
  Coins(0);
  auto reward = Reward(50);
  // SetAmount leaves the base at 50 and stores the difference, 80 - 50 = 30, as the addition. The
  // given sum is therefore exact only at multiplier 1: at 2 the result is 50 x 2 + 30 = 130.
  reward->SetAmount(80);
  EXPECT_EQ(reward->AdditionalAmount(), 30);
  EXPECT_EQ(reward->AmountToAdd(), 80);
  EXPECT_EQ(reward->Amount(), 50);
  reward->SetRewardMultiplier(2.f);
  EXPECT_EQ(reward->AmountToAdd(), 130) << "the addition is kept on top of the scaled base";
  reward->Collect();
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), 130);
}

TEST_F(RewardTest, CoinRewardDescribesItselfWithTheCoinIcon) {
  Coins(0, "Icons/Coin");
  auto reward = Reward(5);
  EXPECT_TRUE(reward->CanCollect());
  EXPECT_EQ(reward->RewardWeight(), 0.f);
  EXPECT_EQ(reward->RewardType(), RewardTypes::CurrencyMain);
  EXPECT_EQ(reward->RewardType(), "Main");
  EXPECT_EQ(reward->Text(), "Coins");
  EXPECT_EQ(reward->Id(), "Coins");
  EXPECT_EQ(reward->Sprite(), "Icons/Coin");
  // The reward finds its handler through the shared instance, which is also where its icon comes
  // from.
  EXPECT_EQ(reward->Handler(), MainMoneyHandler::Instance());
}

TEST_F(RewardTest, CoinRewardWithoutCurrencyDataHasNoIcon) {
  Coins(0);
  EXPECT_EQ(Reward(5)->Sprite(), "");
}

// The product of about 1e36 does not fit an int, so it is capped at INT_MAX and logged. This
// differs from the balance itself, which wraps.
TEST_F(RewardTest, AbsurdMultiplierIsReportedInsteadOfOverflowing) {
  Coins(0);
  auto reward = Reward(1000000);
  reward->SetRewardMultiplier(1e30f);
  engine::LogCapture log;
  EXPECT_EQ(reward->AmountToAdd(), INT_MAX);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(RewardTest, ShippedGameSettingsReferenceTheThreeLevelRewards) {
  engine::LogCapture log;
  auto* settings = engine::Resources::Load<GameSettings>("Settings/GameSettings");
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->WinReward.Get(), nullptr);
  ASSERT_NE(settings->BonusWinReward.Get(), nullptr);
  ASSERT_NE(settings->LoseReward.Get(), nullptr);
  EXPECT_NE(settings->WinReward.Get(), settings->LoseReward.Get());
  EXPECT_NE(settings->WinReward.Get(), settings->BonusWinReward.Get());
  EXPECT_GT(settings->LoseReward->Amount(), 0);
  EXPECT_LT(settings->LoseReward->Amount(), settings->WinReward->Amount()) << "losing pays a consolation";
  EXPECT_TRUE(engine::Resources::LastErrors().empty()) << ::testing::PrintToString(engine::Resources::LastErrors());

  // The win screen's way: scale by the level's multiplier, pay, reset.
  Coins(0);
  MainCurrencyRewardSO* win = settings->WinReward.Get();
  // The multiplier is set on the loaded asset itself, so it must go back to 1 after paying or the
  // next collection would be scaled as well.
  win->SetRewardMultiplier(2.f);
  win->Collect();
  win->SetRewardMultiplier(1.f);
  // Amount() is the unscaled base, so this holds whatever sum the content file specifies.
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), 2 * win->Amount());
}

}  // namespace
