/*
 * Checks when the game may ask for a rating and what each answer leads to. The saved play time,
 * show count and last date decide whether an offer is allowed, so the tests write them before the
 * game starts. Answers are then given by taps and read back from three places: the rate event, the
 * rated flag and the list of opened addresses. The last test covers the address opener alone,
 * without a game.
 */
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../ui/ScreenScenario.h"
#include "core/SessionManager.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/storage/SaveStore.h"
#include "retention/RateManager.h"
#include "retention/RatePopup.h"

namespace {

using namespace std::chrono_literals;

// The shipped prompt (3 minutes before the first offer, 24 hours between offers), answered
// by taps.
class RateManagerTest : public ui_test::ScreenScenario {
 protected:
  // The recorded addresses are shared by the whole process, so those left by an earlier test are
  // dropped before they can be counted here.
  void SetUp() override {
    ScreenScenario::SetUp();
    engine::UrlOpener::ClearRecorded();
  }
  // The play time is saved before Start so that the game begins with it; the event is subscribed
  // after Start, when the manager exists.
  void StartWith(float ingameSeconds, const char* now = "2026-12-25T10:00:00") {
    engine::SaveStore::Instance().Save<float>(SessionManager::IngameTimeSecondsKey, ingameSeconds);
    options.now = engine::LocalCalendar::ParseLocal(now);
    Start();
    RateManager::Instance()->OnRateEvent.Subscribe(
        [this](const std::string& reason, const std::string& result) { events.emplace_back(reason, result); });
  }
  static RatePopup* Prompt() {
    for (const auto& popup : Screens()->ShowedPopups())
      if (auto* found = dynamic_cast<RatePopup*>(popup.Get()); found && found->IsActive()) return found;
    return nullptr;
  }
  // Reason and result of each rate event; the result is the number of stars as text, or "0" when
  // the prompt is closed.
  std::vector<std::pair<std::string, std::string>> events;
};

TEST_F(RateManagerTest, TheFirstOfferWaitsForTheMinutesInTheGame) {
  // 2.95 minutes are 177 seconds, three short of the 180 needed. Running to second 4 brings the
  // total to about 181.
  StartWith(2.95f * 60.f);
  EXPECT_FALSE(RateManager::Instance()->CanShow());
  RunUntilRealtime(4.0);
  EXPECT_TRUE(RateManager::Instance()->CanShow());
  ASSERT_NE(RateManager::Instance()->TryShowRatePopup(), nullptr);
  EXPECT_EQ(RateManager::Instance()->ShowsCount(), 1);
}

TEST_F(RateManagerTest, LaterOffersWaitTheHoursAndARatingEndsThem) {
  // One offer already made switches from the minutes rule to the hours rule, which is why a play
  // time of zero does not stand in the way below.
  engine::SaveStore::Instance().Save<int>(RateManager::ShowsCountKey, 1);
  engine::SaveStore::Instance().Save(RateManager::LastShowedRateDateKey,
                                     *engine::LocalCalendar::ParseLocal("2026-12-24T10:30:00"));
  StartWith(0.f);
  EXPECT_FALSE(RateManager::Instance()->CanShow()) << "23.5 hours later";
  // Ends the first game but keeps its saves, so the second start sees the same last date.
  session.reset();
  // Exactly 24 hours after 10:30 on the 24th: the limit itself is enough.
  StartWith(0.f, "2026-12-25T10:30:00");
  EXPECT_TRUE(RateManager::Instance()->CanShow()) << "24 hours later";
  // The waiting time is over, so only the rating can be what now forbids the offer.
  RateManager::Instance()->SetIsGameRated(true);
  EXPECT_FALSE(RateManager::Instance()->CanShow());
}

TEST_F(RateManagerTest, FourStarsOnlyMarkRatedAndFiveOpenTheStorePage) {
  for (int stars : {4, 5}) {
    SCOPED_TRACE(stars);
    // Each pass needs a fresh player, as the rating given with four stars would rule out the offer
    // for five. The game is closed before its saves are deleted.
    session.reset();
    engine::SaveStore::Instance().DeleteAll();
    engine::UrlOpener::ClearRecorded();
    events.clear();
    StartWith(600.f);
    RatePopup* prompt = RateManager::Instance()->TryShowRatePopup();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(Find<engine::GameObject>(prompt, "Card/Rate")->ActiveSelf()) << "no rate button before a star";
    // Stars are indexed from zero: for four stars this taps index 3, and indexes 0 to 3 light up
    // while 4 stays dark.
    TapOn(prompt->Stars()[stars - 1]->StarButton());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(prompt->Stars()[i]->IsLit(), i < stars);
    TapOn(prompt->RateButton());
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_TRUE(RateManager::Instance()->IsGameRated());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, std::to_string(stars));
    // Both ratings mark the game as rated and send one event; the store page is what sets five
    // stars apart.
    EXPECT_EQ(engine::UrlOpener::Recorded().size(), stars == 5 ? 1u : 0u);
  }
}

TEST_F(RateManagerTest, ClosingSendsZeroAndLeavesTheGameUnrated) {
  StartWith(600.f);
  RatePopup* prompt = RateManager::Instance()->TryShowRatePopup();
  ASSERT_NE(prompt, nullptr);
  // The decline area cannot be tapped before it has been asked for.
  TapOn(Find<engine::Button>(prompt, "Card/Later"));
  // The tap had no effect, so the prompt is still there for the close button.
  EXPECT_NE(Prompt(), nullptr);
  TapOn(prompt->CloseButton());
  EXPECT_EQ(Prompt(), nullptr);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<std::string, std::string>{"idle_show", "0"}));
  EXPECT_FALSE(RateManager::Instance()->IsGameRated());
}

// Open takes http and https addresses and refuses other schemes, spaces, shell characters,
// option-like text and an empty string. The result tells the caller which it was.
TEST(UrlOpenerTest, OnlyWebAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool opened;
  };
  engine::UrlOpener::ClearRecorded();
  for (const Case& c : std::vector<Case>{{"https://example.org/game?id=1", true},
                                         {"http://example.org", true},
                                         {"file:///etc/passwd", false},
                                         {"https://example.org/a b", false},
                                         {"https://example.org/;$(rm -rf ~)", false},
                                         {"--help", false},
                                         {"", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(engine::UrlOpener::Open(c.url), c.opened);
  }
  // Only the two accepted addresses are recorded; a refused one leaves no trace.
  EXPECT_EQ(engine::UrlOpener::Recorded().size(), 2u);
}

}  // namespace
