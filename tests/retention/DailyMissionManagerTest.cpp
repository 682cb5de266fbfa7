/*
 * Checks how a day's missions are drawn from a pool, saved, completed, skipped, claimed and
 * replaced. The fixture fixes the device clock, fills a pool of five types and starts a manager
 * with Launch; Relaunch begins a new launch on the same save folder, so a following Launch shows
 * what was really stored. Progress goes in through the manager, claims go through the mission, and
 * the coins arrive in the MainMoneyHandler that Launch creates. The skip tests add a UI card and a
 * price whose answer the test gives by hand.
 */
#include <chrono>
#include <functional>
#include <utility>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../obstacles/TriggerTestRig.h"
#include "../resources/CurrencyTestHelpers.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "retention/DailyMissionBase.h"
#include "retention/DailyMissionManager.h"
#include "retention/DailyMissionUiElement.h"
#include "resources/SpendSettingsBase.h"
#include "platform/ui/Button.h"

namespace {

using namespace std::chrono_literals;
using Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;
using obstacles_test::LogLines;

// The result is dereferenced unchecked, so pass a date and hour that exist in the local calendar.
std::chrono::system_clock::time_point Local(int month, int day, int hour = 10) {
  return *engine::LocalCalendar::MakeLocal(2026, month, day, hour);
}

class DailyMissionManagerTest : public GameTestFixture {
 protected:
  // The date is fixed before a manager exists, since the day decides whether a saved set is kept.
  // Five types with three missions a day leave two spare, so a claimed mission can be replaced by
  // a type that was not active.
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::DeviceClock::Set(Local(12, 25));
    _reward = std::make_unique<MainCurrencyRewardSO>();
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { _reward->Reflect(v); }, {{"amountToAdd", 75}}, ctx);
    for (const char* type : {"A", "B", "C", "D", "E"}) AddToPool(type, 3, 6);
  }
  void TearDown() override {
    // The scene is torn down first, while the test's date still holds. The clock is shared by the
    // whole process, so without the reset the next test would start on this date.
    GameTestFixture::TearDown();
    engine::DeviceClock::Reset();
  }
  void AddToPool(const std::string& type, int min, int max) {
    auto settings = std::make_unique<DailyMissionSettings>();
    settings->DailyMissionType = type;
    settings->DailyMissionTarget = "Do " + type + " {0} times";
    settings->MinValue = min;
    settings->MaxValue = max;
    // The settings only point at the shared reward; _reward owns it.
    settings->Reward = _reward.get();
    _pool.push_back(std::move(settings));
  }
  // Each pool entry is written as "@" plus its index, and the loader turns that index back into
  // the settings object, so "@2" gives type C. Initialize comes last because the mission count and
  // the pool must be in place before a set can be drawn.
  DailyMissionManager* Launch(int perDay = 3) {
    CreateWith<MainMoneyHandler>("MainMoneyHandler");
    auto* manager = CreateWith<DailyMissionManager>("DailyMissionManager");
    engine::Json pool = engine::Json::array();
    for (size_t i = 0; i < _pool.size(); ++i) pool.push_back("@" + std::to_string(i));
    engine::LoadContext ctx;
    ctx.loadResource = [this](const std::string& path) -> engine::Object* { return _pool[std::stoi(path)].get(); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { manager->Reflect(v); },
                                   {{"dailyMissionsCount", perDay}, {"availableMissionsSettings", pool}}, ctx);
    manager->Initialize();
    return manager;
  }
  // Pointers to the old manager and its missions must not be used after this; the tests take new
  // ones from the next Launch.
  void Relaunch() { currency_test::FreshLaunch(GameScene(), SaveFolder()); }
  // The set is sorted, so begin() and rbegin() pick the same types again for the same active
  // missions.
  static std::set<std::string> Types(const DailyMissionManager& manager) {
    std::set<std::string> types;
    for (const auto& [type, mission] : manager.ActiveMissions()) types.insert(type);
    return types;
  }

  std::unique_ptr<MainCurrencyRewardSO> _reward;
  // Declared after _reward and so destroyed before it: the settings go before the reward they
  // point at. Holding them by pointer keeps their addresses fixed while the vector grows.
  std::vector<std::unique_ptr<DailyMissionSettings>> _pool;
};

TEST(DailyMissionBaseTest, CompletesOnceAndIgnoresLaterProgress) {
  DailyMissionBase mission;
  mission.StartMission(5);
  int completions = 0, changes = 0;
  mission.OnCompleted.Subscribe([&] { ++completions; });
  mission.OnMissionProgressChanged.Subscribe([&] { ++changes; });
  mission.AddValue(4);
  EXPECT_FALSE(mission.IsCompleted());
  // 4 + 3 = 7 passes the target of 5 and is kept as 7, not cut to the target. The 10 added
  // afterwards is dropped, which is why the change event counts two and the text stays "7/5".
  mission.AddValue(3);
  EXPECT_EQ(mission.CurrentValue(), 7);
  EXPECT_TRUE(mission.IsCompleted());
  mission.AddValue(10);
  EXPECT_EQ(mission.CurrentValue(), 7);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(mission.CurrentProgressText(), "7/5");

  DailyMissionBase skipped;
  skipped.StartMission(4);
  // Shares the completions counter with the first mission, so the count must still be 1 after the
  // skip.
  skipped.OnCompleted.Subscribe([&] { ++completions; });
  skipped.SkipMission();
  EXPECT_TRUE(skipped.IsCompleted());
  EXPECT_EQ(skipped.CurrentValue(), 4);
  EXPECT_EQ(completions, 1) << "a skipped mission raises no completion";
}

TEST_F(DailyMissionManagerTest, TargetsAreDrawnBelowTheMaximum) {
  std::set<int> targets;
  // 28 days with 3 missions each give 84 draws from a range of three values, enough to expect each
  // one to turn up. The maximum of 6 must stay out. The date changes before each launch, so the
  // saved set of the day before is not reused.
  for (int day = 1; day <= 28; ++day) {
    engine::DeviceClock::Set(Local(11, day));
    Relaunch();
    DailyMissionManager* manager = Launch();
    ASSERT_EQ(manager->ActiveMissions().size(), 3u);
    for (const auto& [type, mission] : manager->ActiveMissions()) targets.insert(mission->TargetValue());
  }
  EXPECT_EQ(targets, (std::set<int>{3, 4, 5}));
}

TEST_F(DailyMissionManagerTest, TheDaysSetStaysForTheDayAndIsDrawnAgainTheNextDay) {
  DailyMissionManager* manager = Launch();
  const std::set<std::string> today = Types(*manager);
  const std::string first = *today.begin();
  // 2 lies below the smallest possible target of 3, so the mission is in progress but never
  // completed here.
  manager->AddValueToMission(first, 2);
  Relaunch();
  manager = Launch();
  EXPECT_EQ(Types(*manager), today);
  EXPECT_EQ(manager->ActiveMission(first)->CurrentValue(), 2);

  engine::DeviceClock::Set(Local(12, 26));
  Relaunch();
  manager = Launch();
  // Checks the progress and not the types, because a new draw from five types may well repeat some
  // or all of yesterday's.
  for (const auto& [type, mission] : manager->ActiveMissions()) EXPECT_EQ(mission->CurrentValue(), 0) << type;
}

TEST_F(DailyMissionManagerTest, AClockSetBackKeepsTheDaysSet) {
  DailyMissionManager* manager = Launch();
  const std::set<std::string> today = Types(*manager);
  manager->AddValueToMission(*today.begin(), 1);
  // Goes from the 25th back to the 20th. If any other date meant a new set, moving the clock would
  // give the player fresh missions; a saved date in the future keeps the old set and its progress.
  engine::DeviceClock::Set(Local(12, 20));
  Relaunch();
  // Must exist before Launch, because the line is logged while the saved set is loaded.
  LogLines logged;
  manager = Launch();
  EXPECT_TRUE(logged.Has("lies in the future"));
  EXPECT_EQ(Types(*manager), today);
  EXPECT_EQ(manager->ActiveMission(*today.begin())->CurrentValue(), 1);
}

TEST_F(DailyMissionManagerTest, ACompletedMissionIsClaimedAndReplacedByAnotherType) {
  DailyMissionManager* manager = Launch();
  const std::set<std::string> before = Types(*manager);
  const std::string claimed = *before.begin();
  DailyMissionBase* mission = manager->ActiveMission(claimed);
  int completed = 0;
  manager->OnAnyMissionCompleted.Subscribe([&] { ++completed; });
  // Targets are at most 5, so 100 completes the mission in one step whatever was drawn.
  manager->AddValueToMission(claimed, 100);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(manager->AnyMissionToClaim());
  std::string added;
  // Subscribed before the claim, since the replacement is announced while ClaimRewardMission runs.
  manager->OnNewMissionAdded.Subscribe([&](DailyMissionBase& m) { added = m.MissionSettings()->DailyMissionType; });
  mission->ClaimRewardMission();
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), 75);
  const std::set<std::string> after = Types(*manager);
  EXPECT_EQ(after.size(), 3u);
  EXPECT_FALSE(after.count(claimed));
  // A replacement must be new to the day's set: neither the claimed type nor one of the two that
  // are still active.
  EXPECT_FALSE(before.count(added)) << added << " was active before the claim";
  EXPECT_TRUE(after.count(added));
  // The replacement is saved with the day's set.
  Relaunch();
  EXPECT_EQ(Types(*Launch()), after);
}

// A price the test pays or refuses by hand, as a player watching or closing a video would.
class ScriptedSpend : public SpendSettingsBase {
 public:
  std::string Text() const override { return "SKIP"; }
  bool CanSpend() const override { return canSpend; }
  // Keeps the callback instead of calling it, so a test can look at the state while the payment is
  // still open and then answer it. An empty pending means that no payment was asked for.
  void TrySpend(const std::function<void(bool)>& callback) override { pending = callback; }
  bool canSpend = true;
  std::function<void(bool)> pending;
};

TEST_F(DailyMissionManagerTest, ASkipPaidForCompletesTheMissionWithoutItsEventAndItsRewardIsClaimedAsUsual) {
  DailyMissionManager* manager = Launch();
  const std::string type = *Types(*manager).begin();
  int completions = 0, changes = 0;
  manager->OnAnyMissionCompleted.Subscribe([&] { ++completions; });
  manager->OnMissionsChanged.Subscribe([&] { ++changes; });
  ScriptedSpend spend;

  engine::GameObject* card = engine::GameObject::Create("Card");
  // The names matter: the element's button fields are resolved by looking up these objects by
  // name.
  for (const char* name : {"ClaimButton", "SkipButton"}) {
    engine::GameObject* button = engine::GameObject::Create(name);
    button->transform()->SetParent(card->transform(), false);
    button->AddComponent<engine::Button>();
  }
  auto* element = card->AddComponent<DailyMissionUiElement>();
  engine::LoadContext ctx;
  ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
  // Whatever resource is asked for, the scripted price is returned, so "@Skip" needs no real
  // asset.
  ctx.loadResource = [&](const std::string&) -> engine::Object* { return &spend; };
  engine::reflection::ReadObject([&](engine::Visitor& v) { element->Reflect(v); },
                                 {{"_claimButton", "ClaimButton"}, {"_skipButton", "SkipButton"}, {"_skipSpend", "@Skip"}},
                                 ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  DailyMissionBase* mission = manager->ActiveMission(type);
  element->Initialize(type, mission);
  EXPECT_TRUE(element->SkipButton()->gameObject()->ActiveSelf());
  EXPECT_FALSE(element->ClaimButton()->IsInteractable());

  // A refused video changes nothing.
  element->OnSkipClicked();
  ASSERT_TRUE(spend.pending);
  // Empties pending before running the callback, so a later check of pending sees only a new
  // payment request.
  std::exchange(spend.pending, nullptr)(false);
  EXPECT_FALSE(mission->IsCompleted());
  EXPECT_EQ(changes, 0);

  element->OnSkipClicked();
  ASSERT_TRUE(spend.pending);
  std::exchange(spend.pending, nullptr)(true);
  EXPECT_TRUE(mission->IsCompleted());
  // The skip raises the progress to the target. The mission then passes for completed everywhere,
  // although OnAnyMissionCompleted stayed silent.
  EXPECT_EQ(mission->CurrentValue(), mission->TargetValue());
  EXPECT_EQ(completions, 0) << "a skipped mission raises no completion";
  EXPECT_EQ(changes, 1) << "the popup and the menu badge hear of it";
  EXPECT_TRUE(manager->AnyMissionToClaim());
  // The buttons are checked after an explicit Refresh, which brings the card in line with the
  // completed mission.
  element->Refresh();
  EXPECT_FALSE(element->SkipButton()->gameObject()->ActiveSelf()) << "nothing left to skip";
  EXPECT_TRUE(element->ClaimButton()->IsInteractable());
  element->OnSkipClicked();
  EXPECT_FALSE(spend.pending) << "a completed mission is never paid for again";
  // The manager refuses by itself as well, so the rule does not depend on the button being hidden.
  EXPECT_FALSE(manager->SkipMission(type));

  // The skip is kept for the day, and the reward is paid by the claim.
  Relaunch();
  manager = Launch();
  // The mission must be there before it is read: a type that is not active gives null.
  ASSERT_NE(manager->ActiveMission(type), nullptr);
  EXPECT_TRUE(manager->ActiveMission(type)->IsCompleted());
  manager->ActiveMission(type)->ClaimRewardMission();
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), 75);
}

TEST_F(DailyMissionManagerTest, WithoutAPriceOrAConnectionTheSkipIsNotOffered) {
  DailyMissionManager* manager = Launch();
  const std::string type = *Types(*manager).begin();
  ScriptedSpend spend;
  spend.canSpend = false;
  // The first round leaves the price field unset and expects a hidden button. The second sets a
  // price that cannot be paid now, so the button is shown but cannot be pressed.
  for (bool priced : {false, true}) {
    SCOPED_TRACE(priced);
    engine::GameObject* card = engine::GameObject::Create(priced ? "Priced" : "Free");
    // The card's name goes into the button's name because the cards of both rounds exist together,
    // and the lookup by name must find the right button.
    engine::GameObject* skip = engine::GameObject::Create(card->Name() + "Skip");
    skip->transform()->SetParent(card->transform(), false);
    skip->AddComponent<engine::Button>();
    auto* element = card->AddComponent<DailyMissionUiElement>();
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
    ctx.loadResource = [&](const std::string&) -> engine::Object* { return &spend; };
    engine::Json fields = {{"_skipButton", skip->Name()}};
    if (priced) fields["_skipSpend"] = "@Skip";
    engine::reflection::ReadObject([&](engine::Visitor& v) { element->Reflect(v); }, fields, ctx);
    ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    element->Initialize(type, manager->ActiveMission(type));
    ASSERT_NE(element->SkipButton(), nullptr);
    EXPECT_EQ(skip->ActiveSelf(), priced) << "no price, no button";
    EXPECT_FALSE(element->SkipButton()->IsInteractable());
    // Calls the handler directly, past the disabled button, to show that it asks for no payment by
    // itself.
    element->OnSkipClicked();
    EXPECT_FALSE(spend.pending);
    EXPECT_FALSE(manager->ActiveMission(type)->IsCompleted());
  }
}

TEST_F(DailyMissionManagerTest, SavedListsThatNoLongerFitAreMendedOrDrawnAgain) {
  DailyMissionManager* manager = Launch();
  const std::set<std::string> today = Types(*manager);
  // A list naming a type the pool no longer has: it is replaced, the rest kept.
  nlohmann::json saved = engine::SaveStore::Instance().LoadJson(DailyMissionManager::LastActiveMissionsKey);
  // The saved object is keyed by mission type. One entry gets progress, one is erased and an
  // unknown one is added, so it still holds three entries. The count fits the day, and only the
  // unknown type has to be replaced.
  const std::string kept = *today.begin();
  saved[kept]["currentValue"] = 1;
  saved.erase(*today.rbegin());
  saved["Retired/Type"] = {{"currentValue", 1}, {"targetValue", 3}, {"isCompleted", false}};
  engine::SaveStore::Instance().SaveJson(DailyMissionManager::LastActiveMissionsKey, saved);
  Relaunch();
  {
    LogLines logged;
    manager = Launch();
    EXPECT_TRUE(logged.Has("\"Retired/Type\", which the pool does not have"));
  }
  EXPECT_EQ(manager->ActiveMissions().size(), 3u);
  EXPECT_EQ(manager->ActiveMission(kept)->CurrentValue(), 1);
  EXPECT_EQ(manager->ActiveMission("Retired/Type"), nullptr);

  // Fewer missions a day than the saved list holds: the day's set is drawn again.
  Relaunch();
  // Two missions a day against three saved entries: the set no longer fits, and the progress of 1
  // stored above is lost with it.
  manager = Launch(2);
  EXPECT_EQ(manager->ActiveMissions().size(), 2u);
  for (const auto& [type, mission] : manager->ActiveMissions()) EXPECT_EQ(mission->CurrentValue(), 0);
}

TEST_F(DailyMissionManagerTest, APoolWithNothingLeftKeepsTheClaimWithoutAReplacement) {
  // Leaves A, B and C, exactly a day's worth, so all three are active. When A is claimed, B and C
  // are still in use and A may not follow itself, so nothing can be drawn. The 75 coins are paid
  // all the same and two missions remain.
  _pool.resize(3);
  DailyMissionManager* manager = Launch();
  DailyMissionBase* mission = manager->ActiveMission("A");
  ASSERT_NE(mission, nullptr);
  manager->AddValueToMission("A", 10);
  LogLines logged;
  mission->ClaimRewardMission();
  EXPECT_TRUE(logged.Has("no mission type is left"));
  EXPECT_EQ(manager->ActiveMissions().size(), 2u);
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance(), 75);
}

}  // namespace
