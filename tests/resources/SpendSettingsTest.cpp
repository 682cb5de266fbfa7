// Prices of actions: coins with a price that grows per payment, or a rewarded video.
#include <memory>

#include "CurrencyTestHelpers.h"
#include "resources/MainMoneyHandler.h"
#include "resources/SpendForAdSettings.h"
#include "services/NetworkManager.h"
#include "resources/SpendMainCurrencySettings.h"

namespace {

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

class SpendSettingsTest : public GameTestFixture {
 protected:
  template <class T>
  static std::unique_ptr<T> Make(const engine::Json& fields) {
    // Fields are filled through reflection as content loading would do it, and a field that cannot
    // be read fails the test at once.
    auto settings = std::make_unique<T>();
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { settings->Reflect(v); }, fields, ctx);
    EXPECT_TRUE(ctx.errors.empty()) << ::testing::PrintToString(ctx.errors);
    return settings;
  }
  // The handler comes from Instance() without being prepared, so it may start with an authored
  // default. Removing the current balance first makes the result exact and lets a test call this
  // repeatedly.
  static MainMoneyHandler* Coins(int balance) {
    MainMoneyHandler* coins = MainMoneyHandler::Instance();
    coins->RemoveResource(coins->Balance());
    coins->AddResource(balance);
    return coins;
  }
};

TEST_F(SpendSettingsTest, TheCoinPriceGrowsPerPaymentAndIsPaidOnlyInFull) {
  auto price = Make<SpendMainCurrencySettings>(
      {{"_unlockType", "random_currency"}, {"_mainCurrencyValue", 100}, {"_increaseDeltaValue", 50}});
  // The offset multiplier counts steps of the increase: 100 + 2 x 50 = 200. The 199 coins below
  // are thus one short.
  price->SetSpendOffsetMultiplier(2);
  EXPECT_EQ(price->Text(), "200");
  EXPECT_EQ(price->UnlockType(), "random_currency");

  MainMoneyHandler* coins = Coins(199);
  EXPECT_FALSE(price->CanSpend());
  int answers = 0;
  // Starting from the opposite of the expected answer proves that the callback really set it.
  bool paid = true;
  price->TrySpend([&](bool ok) { ++answers, paid = ok; });
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(paid);
  EXPECT_EQ(coins->Balance(), 199) << "a refused payment changes no balance";

  Coins(200);
  EXPECT_TRUE(price->CanSpend());
  price->TrySpend([&](bool ok) { ++answers, paid = ok; });
  EXPECT_TRUE(paid);
  EXPECT_EQ(coins->Balance(), 0);
}

TEST_F(SpendSettingsTest, AnInitializedCoinPriceRefreshesOnEveryBalanceChangeUntilDisposed) {
  auto price = Make<SpendMainCurrencySettings>({{"_mainCurrencyValue", 10}});
  // The balance is set before Initialize(), so these changes are not counted as refreshes.
  MainMoneyHandler* coins = Coins(0);
  int refreshes = 0;
  const auto id = price->OnRefresh.Subscribe([&] { ++refreshes; });
  price->Initialize();
  coins->AddResource(5);
  EXPECT_EQ(refreshes, 1);
  // Dispose() must detach the price from the coin handler. The subscription to OnRefresh is still
  // active, so the count staying at 1 shows that the price itself has stopped listening.
  price->Dispose();
  coins->AddResource(5);
  EXPECT_EQ(refreshes, 1);
  price->OnRefresh.Unsubscribe(id);
}

TEST_F(SpendSettingsTest, TheVideoPriceReadsFreeNeedsTheInternetAndCannotBePaidWithoutAVideoService) {
  auto video = Make<SpendForAdSettings>({{"_unlockType", "random_ads"}});
  EXPECT_EQ(video->Text(), "Free");
  NetworkManager* network = NetworkManager::Instance();
  ASSERT_NE(network, nullptr);
  network->SetNetworkReachability(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(video->CanSpend()) << "offline, no video can load";
  network->SetNetworkReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // CanSpend() looks at reachability and not at whether a video can be shown. It can therefore be
  // true while TrySpend() still answers false, so callers must wait for the callback before
  // granting anything.
  EXPECT_TRUE(video->CanSpend());
  bool paid = true;
  video->TrySpend([&](bool ok) { paid = ok; });
  EXPECT_FALSE(paid);
  // An authored text replaces the default "Free".
  EXPECT_EQ(Make<SpendForAdSettings>({{"_text", "Watch"}})->Text(), "Watch");
}

}  // namespace
