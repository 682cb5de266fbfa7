/*
 * Checks how coin, key and premium balances are loaded, changed, announced and saved. The typed
 * suite runs the same cases against each handler class, while the later fixtures cover coin
 * arithmetic, events and behaviour across currencies. A handler object is made and given its data
 * first, and the first Instance() call then loads the balance, so subscriptions and references
 * that must affect loading come before it. Saved results are read back through a second SaveStore
 * on the same folder, or through new handlers after FreshLaunch.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CurrencyTestHelpers.h"
#include "platform/runtime/Log.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "resources/PremiumMoneyHandler.h"
#include "resources/ResourceHandlerCreator.h"
#include "utils/DontDestroySceneObject.h"

namespace {

using namespace Ardmoss::ResourcesFramework;
using Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;
using currency_test::CurrencyFile;

// The three currencies and the keys they are saved under.
template <class H>
struct Currency;
// The keys are written out here rather than taken from the handlers, so changing a handler's key
// fails these tests instead of silently orphaning saved balances.
template <>
struct Currency<MainMoneyHandler> {
  static constexpr const char* key = "CURRENCY_MAIN";
};
template <>
struct Currency<KeysCurrencyHandler> {
  static constexpr const char* key = "keys_currency";
};
template <>
struct Currency<PremiumMoneyHandler> {
  static constexpr const char* key = "CURRENCY_PREMIUM";
};

// Runs each case once per handler type. Names inherited from this base depend on the template
// parameter, which is why the test bodies reach them through this->.
template <class H>
class CurrencyHandlerTest : public GameTestFixture {
 protected:
  // A handler object made before the first access, as its template would have made it.
  H* Prepare(int defaultBalance) {
    // The handler is given a raw pointer to this asset, so the fixture owns it and keeps it alive
    // while the test uses the handler. A second Prepare() replaces the asset, which is why
    // FreshLaunch clears the old handlers first.
    _data = currency_test::MakeCurrencyData(defaultBalance, "Icons/Currency");
    H* handler = CreateWith<H>(H::StaticTypeName);
    currency_test::SetReference(*handler, "_currencyData", _data.get());
    return handler;
  }
  // Entering the pause is what triggers the save. Leaving it again returns the application to the
  // running state, so a later Pause() is once more a real change.
  void Pause() {
    GameEngine().SetApplicationPaused(true);
    GameEngine().SetApplicationPaused(false);
  }
  std::unique_ptr<CurrencyDataSO> _data;
};

using Handlers = ::testing::Types<MainMoneyHandler, KeysCurrencyHandler, PremiumMoneyHandler>;
TYPED_TEST_SUITE(CurrencyHandlerTest, Handlers);

TYPED_TEST(CurrencyHandlerTest, FreshInstallStartsAtTheAuthoredDefaultAndAPauseWritesItToTheNamedFile) {
  this->Prepare(50);
  TypeParam* handler = TypeParam::Instance();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->Balance(), 50);
  ASSERT_NE(handler->CurrencyData(), nullptr);
  EXPECT_EQ(handler->CurrencyData()->Sprite(), "Icons/Currency");
  // This has to be checked before Pause(), because the pause creates the file.
  EXPECT_FALSE(std::filesystem::exists(this->SaveFolder() / CurrencyFile)) << "loading writes nothing";

  this->Pause();
  // A separate store has to get its values from the folder, so it proves that the balance was
  // written and not merely held in memory by the shared instance. The fallback of -1 would show a
  // missing key.
  engine::SaveStore disk(this->SaveFolder());
  EXPECT_EQ(disk.Load<int>(Currency<TypeParam>::key, -1, CurrencyFile), 50);
  // The file's name starts with the two bytes of the Cyrillic Es, not a Latin C.
  EXPECT_TRUE(std::filesystem::exists(this->SaveFolder() / std::string("\xD0\xA1urrenciesData.es3")));
  // The Latin spelling looks the same on screen but is a different file. Switching to it would
  // leave existing balances unread.
  EXPECT_FALSE(std::filesystem::exists(this->SaveFolder() / "CurrenciesData.es3"));
  EXPECT_EQ(std::string(TypeParam::SaveFilePath), CurrencyFile);
  // The count is in bytes: two for the Cyrillic letter and 17 for "urrenciesData.es3". With a
  // Latin C it would be 18.
  EXPECT_EQ(std::string(TypeParam::SaveFilePath).size(), 19u);
}

TYPED_TEST(CurrencyHandlerTest, WithoutAuthoredDataTheDefaultBalanceIsZero) {
  this->template CreateWith<TypeParam>(TypeParam::StaticTypeName);
  TypeParam* handler = TypeParam::Instance();
  EXPECT_EQ(handler->CurrencyData(), nullptr);
  EXPECT_EQ(handler->Balance(), 0);
}

// A pause, a purchase and a paid reward each put the balance on disk; a pickup alone does
// not (a level killed midway is played again).
TYPED_TEST(CurrencyHandlerTest, BalanceSurvivesAKillAfterAPauseAPurchaseOrAPaidReward) {
  // The pause saves 10 + 25 = 35. The next 1000 is only in memory until the purchase of 5 saves
  // 1030, and after the relaunch that saved figure wins over the authored default of 10.
  this->Prepare(10);
  TypeParam::Instance()->AddResource(25);
  this->Pause();
  TypeParam::Instance()->AddResource(1000);
  ASSERT_TRUE(TypeParam::Instance()->TrySpend(5));
  currency_test::FreshLaunch(this->GameScene(), this->SaveFolder());
  this->Prepare(10);
  EXPECT_EQ(TypeParam::Instance()->Balance(), 1030);

  // The pickup raises the balance to 1037 in memory. Since the refused spend writes nothing, the
  // relaunch goes back to 1030.
  TypeParam::Instance()->AddResource(7);
  EXPECT_FALSE(TypeParam::Instance()->TrySpend(5000));  // refused: nothing to save
  currency_test::FreshLaunch(this->GameScene(), this->SaveFolder());
  this->Prepare(10);
  EXPECT_EQ(TypeParam::Instance()->Balance(), 1030);
}

TYPED_TEST(CurrencyHandlerTest, SubscribersAttachedBeforeInitializeSeeTheLoadedBalance) {
  engine::SaveStore::Instance().Save<int>(Currency<TypeParam>::key, 70, CurrencyFile);
  // Setting the same folder again makes the store read it afresh, as a new launch would.
  engine::SaveStore::Instance().SetDirectory(this->SaveFolder());
  TypeParam* handler = this->Prepare(5);
  std::vector<CurrencyUpdateData> seen;
  // Prepare() has not loaded anything yet, so this subscription is in place when Instance() does.
  // Loading raises a single event with 70 in both fields: the authored default of 5 is never
  // announced as an old balance.
  handler->UpdateBalance.Subscribe([&](CurrencyUpdateData data) { seen.push_back(data); });
  ASSERT_EQ(TypeParam::Instance(), handler);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].newBalance, 70);
  EXPECT_EQ(seen[0].oldBalance, 70);
}

TYPED_TEST(CurrencyHandlerTest, DamagedFileGivesTheDefaultAndIsSetAside) {
  {
    // The inner block closes the stream, so the text is on disk before the handler reads it. The
    // doubled comma makes the whole file unreadable, and the 99 in front of it is not salvaged.
    std::ofstream out(this->SaveFolder() / CurrencyFile, std::ios::binary);
    out << "{ \"" << Currency<TypeParam>::key << "\": 99,, garbage";
  }
  engine::LogCapture log;
  this->Prepare(40);
  EXPECT_EQ(TypeParam::Instance()->Balance(), 40);
  EXPECT_TRUE(log.Contains("Damaged data file"));
  EXPECT_TRUE(std::filesystem::exists(this->SaveFolder() / (CurrencyFile + ".corrupt")));

  // The default of 40 plus 2 is saved as 42, which shows that a damaged file does not block later
  // saves.
  TypeParam::Instance()->AddResource(2);
  this->Pause();
  engine::SaveStore disk(this->SaveFolder());
  EXPECT_EQ(disk.Load<int>(Currency<TypeParam>::key, -1, CurrencyFile), 42) << "the next save starts a clean file";
}

// Here the file itself is readable, but the key holds text where a number is expected. The handler
// falls back to its default of 12, and the log names the key concerned.
TYPED_TEST(CurrencyHandlerTest, ValueOfTheWrongKindGivesTheDefault) {
  engine::SaveStore::Instance().Save<std::string>(Currency<TypeParam>::key, "lots", CurrencyFile);
  engine::SaveStore::Instance().SetDirectory(this->SaveFolder());
  engine::LogCapture log;
  this->Prepare(12);
  EXPECT_EQ(TypeParam::Instance()->Balance(), 12);
  EXPECT_TRUE(log.Contains(Currency<TypeParam>::key));
}

class CoinsTest : public GameTestFixture {
 protected:
  // Without currency data or a saved value the handler starts at 0, so adding the balance sets it
  // exactly. A value already in the save folder would be added on top. Subscribing last keeps this
  // setup change out of the recorded events.
  MainMoneyHandler* Coins(int balance) {
    CreateWith<MainMoneyHandler>("MainMoneyHandler");
    MainMoneyHandler* coins = MainMoneyHandler::Instance();
    coins->AddResource(balance);
    coins->UpdateBalance.Subscribe([this](CurrencyUpdateData data) { events.push_back(data); });
    return coins;
  }
  std::vector<CurrencyUpdateData> events;
};

// One link in a chain of changes: balanceAfter depends on the steps before it, so inserting or
// reordering steps changes the figures that follow.
struct BalanceStep {
  const char* name;
  void (*apply)(MainMoneyHandler&);
  int balanceAfter;
  bool raisesEvent;
};

// From 100 the chain runs 130, 130, 85, 80, 0, 0, -7, -7. Adding zero and a plain refresh still
// raise an event, whereas a refused spend raises none. TrySpend checks the balance, but
// RemoveResource does not and can take it below zero.
TEST_F(CoinsTest, EveryChangeRefreshesTheBalanceWithTheNewFigureInBothFields) {
  const std::vector<BalanceStep> steps = {
      {"add", [](MainMoneyHandler& c) { c.AddResource(30); }, 130, true},
      {"add nothing", [](MainMoneyHandler& c) { c.AddResource(0); }, 130, true},
      {"remove", [](MainMoneyHandler& c) { c.RemoveResource(45); }, 85, true},
      {"add negative", [](MainMoneyHandler& c) { c.AddResource(-5); }, 80, true},
      {"spend", [](MainMoneyHandler& c) { EXPECT_TRUE(c.TrySpend(80)); }, 0, true},
      {"spend too much", [](MainMoneyHandler& c) { EXPECT_FALSE(c.TrySpend(1)); }, 0, false},
      {"unchecked remove goes below zero", [](MainMoneyHandler& c) { c.RemoveResource(7); }, -7, true},
      {"refresh", [](MainMoneyHandler& c) { c.RefreshBalance(); }, -7, true},
  };
  MainMoneyHandler* coins = Coins(100);
  for (const BalanceStep& step : steps) {
    SCOPED_TRACE(step.name);
    events.clear();
    step.apply(*coins);
    EXPECT_EQ(coins->Balance(), step.balanceAfter);
    // This must stop the test on a mismatch, because events[0] is read just below.
    ASSERT_EQ(events.size(), step.raisesEvent ? 1u : 0u);
    if (step.raisesEvent) {
      EXPECT_EQ(events[0].newBalance, step.balanceAfter);
      // Both fields carry the new figure, so a subscriber cannot work out the size of a change
      // from the event.
      EXPECT_EQ(events[0].oldBalance, step.balanceAfter);
    }
  }
}

struct SpendCase {
  int balance;
  int amount;
  bool spent;
  int balanceAfter;
};

// Spending exactly the balance succeeds, even when both are 0, while one coin more is refused and
// leaves the balance alone.
TEST_F(CoinsTest, TrySpendTakesOnlyWhatThePlayerHasAndReportsTheOutcome) {
  const std::vector<SpendCase> cases = {
      {100, 100, true, 0},   {100, 101, false, 100}, {100, 1, true, 99}, {0, 0, true, 0},
      {0, 1, false, 0},      {100, -20, false, 100},  // a negative spend would be a gift
  };
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.balance << " spend " << c.amount);
    currency_test::FreshLaunch(GameScene(), SaveFolder());
    // The wipe must come before Coins(), which adds to whatever was saved. After the case that
    // spends 1 of 100, the following case would otherwise start from 99 instead of 0.
    engine::SaveStore::Instance().DeleteAll();  // a spend is saved: every case is a new player
    MainMoneyHandler* coins = Coins(c.balance);
    events.clear();
    engine::LogCapture log;
    std::vector<bool> reported;
    // IsEnoughCurrency is a bare comparison, so it accepts -20 against 100 although TrySpend
    // refuses that amount. A true answer therefore promises a successful spend only for amounts of
    // zero or more.
    EXPECT_EQ(coins->IsEnoughCurrency(c.amount), c.balance >= c.amount);
    EXPECT_EQ(coins->TrySpend(c.amount, [&](bool ok) { reported.push_back(ok); }), c.spent);
    // The callback runs once, before TrySpend returns, and it also runs when the spend is refused.
    EXPECT_EQ(reported, std::vector<bool>{c.spent});
    EXPECT_EQ(coins->Balance(), c.balanceAfter);
    EXPECT_EQ(events.size(), c.spent ? 1u : 0u);
    if (c.amount < 0) EXPECT_TRUE(log.Contains("negative"));
  }
}

// INT_MAX + 1 becomes INT_MIN, and INT_MIN minus itself gives 0. Signed overflow is undefined in
// C++, so the handler's arithmetic must wrap deliberately rather than rely on plain int addition.
TEST_F(CoinsTest, BalanceWrapsLikeA32BitIntInsteadOfFailing) {
  MainMoneyHandler* coins = Coins(INT_MAX);
  coins->AddResource(1);
  EXPECT_EQ(coins->Balance(), INT_MIN);
  coins->RemoveResource(INT_MIN);
  EXPECT_EQ(coins->Balance(), 0);
}

// The reward's 40 takes the balance from 10 to 50 without an event, so a display keeps showing the
// old figure until RefreshBalance() announces 50.
TEST_F(CoinsTest, CollectWithoutUpdateBalancePaysSilentlyUntilRefreshed) {
  MainMoneyHandler* coins = Coins(10);
  MainCurrencyRewardSO reward;
  engine::LoadContext ctx;
  engine::reflection::ReadObject([&](engine::Visitor& v) { reward.Reflect(v); }, {{"amountToAdd", 40}}, ctx);
  events.clear();
  coins->CollectWithoutUpdateBalance(reward);
  EXPECT_EQ(coins->Balance(), 50);
  EXPECT_TRUE(events.empty());
  // Later changes raise events again.
  coins->RefreshBalance();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].newBalance, 50);
  EXPECT_EQ(events[0].oldBalance, 50);
}

TEST_F(CoinsTest, APaidRewardSavesEveryCurrencyAtOnce) {
  MainMoneyHandler* coins = Coins(10);
  auto keysData = currency_test::MakeCurrencyData(0, "Icons/Key");
  KeysCurrencyHandler* keys = CreateWith<KeysCurrencyHandler>(KeysCurrencyHandler::StaticTypeName);
  currency_test::SetReference(*keys, "_currencyData", keysData.get());
  // This pickup alone is not saved. It reaches the disk below because paying the coin reward,
  // which does not touch keys, writes the other balances too.
  KeysCurrencyHandler::Instance()->AddResource(2);  // a key picked up on the track
  MainCurrencyRewardSO reward;
  engine::LoadContext ctx;
  engine::reflection::ReadObject([&](engine::Visitor& v) { reward.Reflect(v); }, {{"amountToAdd", 40}}, ctx);
  coins->CollectWithoutUpdateBalance(reward);  // the level's result, paid

  // No pause comes before this read, so both values must have been written by the payment itself.
  engine::SaveStore disk(SaveFolder());
  EXPECT_EQ(disk.Load<int>("CURRENCY_MAIN", -1, CurrencyFile), 50);
  EXPECT_EQ(disk.Load<int>("keys_currency", -1, CurrencyFile), 2);
}

TEST_F(CoinsTest, UnsubscribedHandlersAreNotCalled) {
  MainMoneyHandler* coins = Coins(0);
  int calls = 0;
  // The id returned by Subscribe is the only way back to this subscription, so it has to be kept
  // for Unsubscribe.
  const auto id = coins->UpdateBalance.Subscribe([&](CurrencyUpdateData) { ++calls; });
  coins->AddResource(1);
  coins->UpdateBalance.Unsubscribe(id);
  coins->AddResource(1);
  EXPECT_EQ(calls, 1);
}

class AllCurrenciesTest : public GameTestFixture {};

TEST_F(AllCurrenciesTest, ThreeCurrenciesShareOneFileUnderTheirOwnKeysAndLoadBackIndependently) {
  for (const char* name : {"MainMoneyHandler", "KeysCurrencyHandler", "PremiumMoneyHandler"}) engine::GameObject::Create(name);
  engine::GameObject::Find("MainMoneyHandler")->AddComponent<MainMoneyHandler>();
  engine::GameObject::Find("KeysCurrencyHandler")->AddComponent<KeysCurrencyHandler>();
  engine::GameObject::Find("PremiumMoneyHandler")->AddComponent<PremiumMoneyHandler>();
  MainMoneyHandler::Instance()->AddResource(300);
  KeysCurrencyHandler::Instance()->AddResource(2);
  PremiumMoneyHandler::Instance()->AddResource(9);
  // A single pause has to save all three handlers, since none of them is saved by the additions
  // above.
  GameEngine().SetApplicationPaused(true);

  engine::SaveStore disk(SaveFolder());
  EXPECT_EQ(disk.Load<int>("CURRENCY_MAIN", -1, CurrencyFile), 300);
  EXPECT_EQ(disk.Load<int>("keys_currency", -1, CurrencyFile), 2);
  EXPECT_EQ(disk.Load<int>("CURRENCY_PREMIUM", -1, CurrencyFile), 9);
  EXPECT_FALSE(disk.KeyExists("CURRENCY_MAIN")) << "nothing in the default file";

  // Keys alone reach the disk in a later pause; the others keep their earlier values.
  currency_test::FreshLaunch(GameScene(), SaveFolder());
  // No handler objects are made after the relaunch, so Instance() has to provide one itself. Only
  // the keys handler is used before the next pause, and its balance goes from 2 to 1.
  KeysCurrencyHandler::Instance()->RemoveResource(1);
  // The application is still paused from the first half of the test. It must be resumed first so
  // that the next call is a new pause and saves again.
  GameEngine().SetApplicationPaused(false);
  GameEngine().SetApplicationPaused(true);
  currency_test::FreshLaunch(GameScene(), SaveFolder());
  EXPECT_EQ(KeysCurrencyHandler::Instance()->Balance(), 1);
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), 300);
  EXPECT_EQ(PremiumMoneyHandler::Instance()->Balance(), 9);
}

// Nothing is prepared here: each Instance() call must produce a handler that already has its
// authored data. The balances equal the defaults because this test has saved nothing.
TEST_F(AllCurrenciesTest, ShippedHandlerTemplatesCarryTheirCurrencyData) {
  MainMoneyHandler* coins = MainMoneyHandler::Instance();
  KeysCurrencyHandler* keys = KeysCurrencyHandler::Instance();
  PremiumMoneyHandler* premium = PremiumMoneyHandler::Instance();
  ASSERT_NE(coins->CurrencyData(), nullptr);
  ASSERT_NE(keys->CurrencyData(), nullptr);
  ASSERT_NE(premium->CurrencyData(), nullptr);
  EXPECT_NE(coins->CurrencyData(), keys->CurrencyData());
  EXPECT_NE(keys->CurrencyData(), premium->CurrencyData());
  EXPECT_EQ(coins->Balance(), coins->CurrencyData()->DefaultValue());
  EXPECT_EQ(keys->Balance(), keys->CurrencyData()->DefaultValue());
  EXPECT_TRUE(coins->gameObject()->IsPersistent());
}

TEST_F(AllCurrenciesTest, HandlerCreatorKeepsHandlersOnOneSurvivingRoot) {
  KeysCurrencyHandler* first = ResourceHandlerCreator::GetHandler<KeysCurrencyHandler>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ResourceHandlerCreator::GetHandler<KeysCurrencyHandler>(), first);
  PremiumMoneyHandler* other = ResourceHandlerCreator::GetHandler<PremiumMoneyHandler>();
  engine::GameObject* root = first->gameObject();
  EXPECT_EQ(other->gameObject(), root);
  EXPECT_EQ(root->Name(), "ResourceHandlers");
  EXPECT_NE(root->GetComponent<DontDestroySceneObject>(), nullptr);
  // Persistence is checked after a frame, which gives the component on the root a chance to run.
  RunFrame();
  EXPECT_TRUE(root->IsPersistent());

  // The frame lets the destruction take effect. GetHandler must then build a new root instead of
  // returning a pointer to the destroyed one, and Find confirms that this new root is the one in
  // the scene.
  engine::Object::Destroy(root);
  RunFrame();
  KeysCurrencyHandler* again = ResourceHandlerCreator::GetHandler<KeysCurrencyHandler>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->Name(), "ResourceHandlers");
  EXPECT_EQ(engine::GameObject::Find("ResourceHandlers"), again->gameObject());
}

}  // namespace
