/*
 * Puts the game's ad manager through interstitials, rewarded videos and banners on a local ad
 * network that draws its own cards. The fixture wires up reachability, settings and manager, then
 * lets the first loads fill. A test asks for an ad, advances time, and compares three views of the
 * outcome: what the callback heard, which card is on screen, and which events reached
 * analytics.jsonl. Waiting times in the tests follow from the durations chosen in SetUp, so
 * changing one means rechecking the other. Presentation mode and screen size are process-wide
 * state and have to be put back for later tests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../GameTestFixture.h"
#include "../resources/CurrencyTestHelpers.h"
#include "levels/StatisticsManager.h"
#include "platform/ui/Button.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "services/BannerController.h"
#include "services/BannerStrip.h"
#include "services/LocalAdvertisement.h"
#include "services/LocalAdvertisementManager.h"
#include "services/LocalAdvertisementSettings.h"
#include "services/NetworkManager.h"
#include "services/SponsorCard.h"
#include "ui/BannerSpace.h"

namespace {

using engine::NetworkReachability;

// The desktop network with cards on screen, every load filling after a tenth of a second.
class AdvertisementManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Card);
    auto* network = CreateWith<NetworkManager>("NetworkManager");
    // The lambda reads the fixture's field each time it is asked, so a test goes offline or online
    // by assigning `reachability`.
    network->SetSource([this] { return reachability; });
    NetworkManager::Instance();
    // The fixture keeps ownership and the manager gets a bare pointer below, so the settings must
    // outlive it. Tests can also change a setting after SetUp through this pointer.
    _settings = std::make_unique<LocalAdvertisementSettings>();
    _settings->FillRate = 1.f;
    _settings->LoadDelaySeconds = 0.1f;
    // A rewarded video lasts 3 seconds and an interstitial 2, its close button showing after 1.
    // Hence 3.5 seconds covers either kind from start to result.
    _settings->RewardedSeconds = 3.f;
    _settings->InterstitialSeconds = 2.f;
    _settings->InterstitialCloseDelay = 1.f;
    auto* manager = CreateWith<LocalAdvertisementManager>("AdvertisementManager");
    currency_test::SetReference(*manager, "_android", _settings.get());
    // Ten seconds of cool-down and three completed levels are the two gates on interstitials that
    // the tests below work against.
    ApplyFields(manager, engine::Json::parse(R"({ "timeBetweenAds": 10, "levelsCountToShowInters": 3 })"));
    ads = AdvertisementManager::Instance();
    // The singleton must be the manager just built. With another one, the settings above would not
    // apply and later failures would be hard to read.
    ASSERT_EQ(ads, manager);
    RunSeconds(0.5);  // the first loads fill
  }
  // The presentation is static and outlives the fixture, so it goes back to Instant, or tests that
  // run later in the same process would inherit cards.
  void TearDown() override {
    GameTestFixture::TearDown();
    LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant);
  }

  // Null has two meanings here: no card is showing, or the current network is not the local one.
  // Tests that expect a card therefore assert on it before using it.
  SponsorCard* Card() const {
    auto* network = dynamic_cast<LocalAdvertisement*>(ads->CurrentAdvertisement());
    return network ? network->ShownCard() : nullptr;
  }
  // The ad events written so far, as "event:ad_type:result".
  std::vector<std::string> AdEvents() {
    // Events wait in a buffer until a flush, so the file alone could lack the latest ones.
    AnalyticsManager::Instance()->ForceSendAllEvents();
    return WrittenAdEvents();
  }
  // The same, as the file holds them now.
  std::vector<std::string> WrittenAdEvents() {
    std::vector<std::string> events;
    // If the file does not exist the stream fails to open, the loop body is skipped and the list
    // is empty. That is how a test sees that nothing was sent.
    std::ifstream in(SaveFolder() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      // The parsed object is const, so both parameters read below must be present. The helper
      // therefore suits runs in which only ad events are written.
      const auto json = nlohmann::json::parse(line);
      events.push_back(json["name"].get<std::string>() + ":" + json["parameters"]["ad_type"].get<std::string>() + ":" +
                       json["parameters"]["result"].get<std::string>());
    }
    return events;
  }
  // Plays an interstitial to its end; true when the caller heard true.
  bool WatchInterstitial() {
    // An optional separates "not called yet" from "called with false". The return value folds both
    // into false, which is enough for a caller that wants a completed view.
    std::optional<bool> heard;
    ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
    // Three seconds outlast the 2-second interstitial, so the result arrives while the local it is
    // written to still exists.
    RunSeconds(3);
    return heard.value_or(false);
  }

  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::unique_ptr<LocalAdvertisementSettings> _settings;
  // Not owned. It is typed as the base manager, so the tests go through the interface the game
  // uses.
  AdvertisementManager* ads = nullptr;
};

}  // namespace

// The level threshold is inclusive: with the setting at 3, two completed levels are refused and
// three are enough.
TEST_F(AdvertisementManagerTest, InterstitialsWaitForEnoughCompletedLevels) {
  StatisticsManager::Instance()->SetCompletedLevelsCount(2);
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  // The refusal arrives inside the call itself, with no frame run in between, so a caller is not
  // left waiting.
  EXPECT_EQ(heard, false);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_TRUE(AdEvents().empty()) << "a refused interstitial sends nothing";

  StatisticsManager::Instance()->SetCompletedLevelsCount(3);
  heard.reset();
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->IsInterstitial());
  EXPECT_FALSE(Card()->CloseVisible()) << "the close button comes after its delay";
  // 1.2 seconds lies between the 1-second close delay and the 2-second end: the button is there,
  // but the caller has heard nothing yet.
  RunSeconds(1.2);
  EXPECT_TRUE(Card()->CloseVisible());
  EXPECT_FALSE(heard.has_value());
  // 2.2 seconds in total, past the end. The card goes away by itself and the caller hears true
  // without anyone pressing close.
  RunSeconds(1.0);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(heard, true);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available:interstitial:success",
                                                  "video_ads_started:interstitial:start",
                                                  "video_ads_watch:interstitial:watched"}));
}

TEST_F(AdvertisementManagerTest, TheCoolDownAfterARewardedVideoHoldsInterstitialsButNotVideos) {
  StatisticsManager::Instance()->SetCompletedLevelsCount(5);
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  // The 3-second video is over by now, but the 10-second cool-down is not.
  RunSeconds(3.5);
  EXPECT_EQ(watched, true);
  EXPECT_FALSE(ads->CanShowAd());
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, false) << "inside the cool-down";
  EXPECT_EQ(Card(), nullptr);

  // A video right after an interstitial is allowed: the cool-down only holds interstitials.
  RunSeconds(10);
  // The clock stands at about 13.5 seconds and the video ended at about 3, so the 10 seconds have
  // passed.
  EXPECT_TRUE(ads->CanShowAd());
  EXPECT_TRUE(WatchInterstitial());
  RunSeconds(0.5);
  ASSERT_TRUE(ads->IsVideoReady());
  watched.reset();
  ads->ShowVideo([&](bool r) { watched = r; }, "idle_popup_collect");
  // The card is up within the call, although an interstitial finished only moments ago.
  EXPECT_NE(Card(), nullptr);
  RunSeconds(3.5);
  EXPECT_EQ(watched, true);
}

// Leaving a rewarded video early still answers the caller, with false, and the log ends in
// "canceled" where a full view gives "watched". The start event is written either way.
TEST_F(AdvertisementManagerTest, ARewardedCardClosedEarlyPaysNothingAndReportsCanceled) {
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->CloseVisible()) << "a rewarded card can be left at once";
  // One second into a 3-second video, so the result below comes from closing it and not from it
  // running out.
  RunSeconds(1);
  Card()->Close();
  // Close() delivers the result before it returns; no frame is needed.
  EXPECT_EQ(watched, false);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available:rewarded:success",
                                                  "video_ads_started:rewarded:start",
                                                  "video_ads_watch:rewarded:canceled"}));
}

TEST_F(AdvertisementManagerTest, RewardedVideosNeedTheNetworkAndAReadyVideo) {
  reachability = NetworkReachability::NotReachable;
  // Assigning the field already switches the network off; the frame lets per-frame code run in
  // that state before the request.
  RunFrame();
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "get_money");
  EXPECT_EQ(watched, false);
  EXPECT_EQ(Card(), nullptr);
  // Back online: every kind is loaded again at once, then shown.
  reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  RunSeconds(0.5);
  watched.reset();
  ads->ShowVideo([&](bool r) { watched = r; }, "get_money");
  ASSERT_NE(Card(), nullptr);
  // While one plays, another request is turned down.
  std::optional<bool> second;
  // The refused request has its own variable, so its false cannot be mistaken for the result of
  // the video that is playing. That video must still finish with true.
  ads->ShowVideo([&](bool r) { second = r; }, "get_money");
  EXPECT_EQ(second, false);
  RunSeconds(3.5);
  EXPECT_EQ(watched, true);
  const std::vector<std::string> events = AdEvents();
  // The offline request came first, yet the first event is a success, so being offline left no
  // "not_available" event ahead of it. Events in between are not compared.
  EXPECT_EQ(events.front(), "video_ads_available:rewarded:success");
  EXPECT_EQ(events.back(), "video_ads_watch:rewarded:watched");
}

TEST_F(AdvertisementManagerTest, DisabledAdsHoldInterstitialsAndPersist) {
  // Five levels clear the threshold of 3, so the refusal below has to come from the ads being
  // disabled.
  StatisticsManager::Instance()->SetCompletedLevelsCount(5);
  bool disabledHeard = false;
  ads->OnAdsDisablingChanged.Subscribe([&](bool v) { disabledHeard = v; });
  ads->SetIsAdsDisabled(true);
  EXPECT_TRUE(disabledHeard);
  // The default passed to Load is false, so reading true shows that the setter stored the flag
  // itself.
  EXPECT_TRUE(engine::SaveStore::Instance().Load<bool>("is_ads_disabled", false));
  std::optional<bool> heard;
  ads->ShowInterstitial("result_lose_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, false);
  EXPECT_FALSE(ads->ShowBanner(""));
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "choose_reward");
  RunSeconds(3.5);
  EXPECT_EQ(watched, true) << "rewarded videos still play";
}

TEST_F(AdvertisementManagerTest, HeadlessRunsNeverHaveAVideoAndFinishInterstitialsAtOnce) {
  // The switch comes after SetUp has filled the loads under Card, and IsVideoReady still turns
  // false: readiness depends on the current presentation, not just on a finished load.
  LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant);
  StatisticsManager::Instance()->SetCompletedLevelsCount(3);
  EXPECT_FALSE(ads->IsVideoReady());
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  EXPECT_EQ(watched, false);
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  // True at once and without a card, so a game flow that waits for the interstitial's callback
  // carries on when nothing can be drawn.
  EXPECT_EQ(heard, true);
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(AdvertisementManagerTest, TheDummyNetworkIsNeverReady) {
  // A second, plain manager beside the fixture's. The calls go to this pointer because Instance()
  // would not necessarily return it.
  auto* manager = CreateWith<AdvertisementManager>("PlainAdvertisementManager");
  manager->Initialize();
  StatisticsManager::Instance()->SetCompletedLevelsCount(9);
  std::optional<bool> heard;
  manager->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, false);
  std::optional<bool> watched;
  manager->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  EXPECT_EQ(watched, false);
  // An ad that is asked for but not available leaves an event, whereas an interstitial refused for
  // too few levels leaves none.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available:interstitial:not_available",
                                                  "video_ads_available:rewarded:not_available"}));
}

TEST_F(AdvertisementManagerTest, TheBannerComesDownWhenAdsAreDisabled) {
  BannerController* banner = BannerController::Instance();
  // Recording every notification, not just the last, shows that repeated and refused calls stay
  // silent: three ShowBanner calls and one disabling yield just one true and one false.
  std::vector<bool> heard;
  banner->OnBannerActivityChanged.Subscribe([&](bool up) { heard.push_back(up); });
  banner->ShowBanner();
  banner->ShowBanner();  // already up
  EXPECT_TRUE(banner->BannerEnabled());
  ads->SetIsAdsDisabled(true);
  EXPECT_FALSE(banner->BannerEnabled());
  banner->ShowBanner();  // refused while ads are off
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}


// A kill right after a paid video must not lose its event: when the caller hears the result
// (and pays), the start and the result are already in the file, without a flush of our own.
TEST_F(AdvertisementManagerTest, AnAdsEventsAreOnDiskWhenItsCallerHearsTheResult) {
  // One row per way an ad can end. `closeEarly` is tried with a rewarded video, whose close button
  // is there from the start.
  struct Case {
    const char* name;
    bool interstitial;
    bool closeEarly;
    const char* result;
  };
  StatisticsManager::Instance()->SetCompletedLevelsCount(5);
  for (const Case& c : {Case{"a watched video", false, false, "video_ads_watch:rewarded:watched"},
                        Case{"a video closed early", false, true, "video_ads_watch:rewarded:canceled"},
                        Case{"an interstitial", true, false, "video_ads_watch:interstitial:watched"}}) {
    SCOPED_TRACE(c.name);
    // The rows share one manager, so the cool-down left by a video would otherwise refuse the
    // interstitial in the last row.
    RunSeconds(11);  // past the cool-down, with fresh loads
    std::vector<std::string> onDisk;
    bool heard = false;
    // The file is read inside the callback through WrittenAdEvents, which does not flush. Calling
    // AdEvents here would write the buffer out itself and prove nothing.
    auto onResult = [&](bool) {
      heard = true;
      onDisk = WrittenAdEvents();
    };
    if (c.interstitial)
      ads->ShowInterstitial("result_win_screen", onResult);
    else
      ads->ShowVideo(onResult, "result_win_screen");
    ASSERT_NE(Card(), nullptr);
    if (c.closeEarly) Card()->Close();
    RunSeconds(3.5);
    ASSERT_TRUE(heard);
    // The file grows from row to row, so only its last two entries belong to this ad. The size
    // check also keeps `size() - 2` from wrapping around.
    ASSERT_GE(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[onDisk.size() - 2],
              std::string("video_ads_started:") + (c.interstitial ? "interstitial" : "rewarded") + ":start");
    EXPECT_EQ(onDisk.back(), c.result);
  }
}

// The desktop banner is a strip along the bottom of the safe area with the house adverts in
// turn; the bottom rows of the interface rise above it while it is up. Without a picture
// (headless) nothing is drawn and nothing moves.
TEST_F(AdvertisementManagerTest, TheBannerIsAStripAboveTheSafeBottomThatTheInterfaceKeepsClearOf) {
  engine::Screen::SetResolution(1080, 1920, 320.f);
  // y counts up from the bottom: the area starts at 60 and ends at 1860, leaving 60 pixels free at
  // the top of the 1920 as well.
  engine::Screen::SetSafeArea(engine::Rect(0, 60, 1080, 1800));  // a home bar of 60 pixels
  _settings->Headlines = {"ad/headline_skins", "ad/headline_chests"};
  _settings->BannerHeadlineSeconds = 2.f;
  auto* network = dynamic_cast<LocalAdvertisement*>(ads->CurrentAdvertisement());
  ASSERT_NE(network, nullptr);
  engine::GameObject* row = engine::GameObject::Create("Row");
  auto* rowRect = engine::RectTransform::Ensure(row);
  // Anchors and pivot both sit at the bottom centre, so the anchored y of 40 is the gap between
  // the row's lower edge and the bottom of the space it is laid out in.
  rowRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  rowRect->SetPivot({0.5f, 0.f});
  rowRect->SetAnchoredPosition({0, 40});
  rowRect->SetSizeDelta({1000, 300});
  auto* space = row->AddComponent<BannerSpace>();

  LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant);
  BannerController* banner = BannerController::Instance();
  banner->ShowBanner();
  RunFrame();
  // The controller counts the banner as up even though no strip exists, so BannerEnabled alone
  // does not say that something is drawn.
  EXPECT_TRUE(banner->BannerEnabled());
  EXPECT_EQ(network->ShownBanner(), nullptr) << "no picture, no strip";
  EXPECT_EQ(rowRect->AnchoredPosition().y, 40.f);
  // Taken down before the presentation changes, because ShowBanner on a banner that is already up
  // does not start it again.
  banner->HideBanner();

  LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Card);
  banner->ShowBanner();
  RunFrame();
  BannerStrip* strip = network->ShownBanner();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(BannerStrip::Shown(), strip);
  ASSERT_NE(strip->Strip(), nullptr);
  // Measured while the strip is up; its height serves below as the expected lift.
  const engine::Rect area = strip->Strip()->ScreenRect();
  EXPECT_NEAR(area.y, 60.f, 0.5f) << "on the safe area's bottom edge";
  EXPECT_NEAR(area.width, 1080.f, 0.5f);
  EXPECT_GT(area.height, 50.f);
  // Finds the label by object name and returns the text on screen, where HeadlineKey gives the key
  // behind it. If no such label exists the empty string makes the comparison fail.
  const auto headline = [&] {
    for (engine::Text* text : strip->gameObject()->GetComponentsInChildren<engine::Text>(false))
      if (text->gameObject()->Name() == "Headline") return text->GetText();
    return std::string();
  };
  EXPECT_EQ(strip->HeadlineKey(), "ad/headline_skins");
  EXPECT_EQ(headline(), "New skins are waiting in the shop!");
  // Just past the 2 seconds each headline stays, so the second of the two is showing.
  RunSeconds(2.1);
  EXPECT_EQ(strip->HeadlineKey(), "ad/headline_chests");
  EXPECT_EQ(headline(), "Collect keys and open the chest room!");
  // The row keeps its 40 pixels, now above the strip.
  const engine::Rect lifted = rowRect->ScreenRect();
  // The lift equals the strip's height, without the 60-pixel inset. A strip 100 pixels high would
  // put the row's lower edge at 140.
  EXPECT_NEAR(lifted.y, 40.f + area.height, 0.5f);
  EXPECT_NEAR(space->Lift(), area.height, 0.5f);

  // Ads turned off take the strip away and the row comes back down.
  ads->SetIsAdsDisabled(true);
  // Frames are run so that the strip can go and the row can follow before either is checked.
  RunFrames(2);
  EXPECT_FALSE(banner->BannerEnabled());
  EXPECT_EQ(network->ShownBanner(), nullptr);
  EXPECT_EQ(BannerStrip::Shown(), nullptr);
  EXPECT_EQ(rowRect->AnchoredPosition().y, 40.f);
  // The resolution and safe area set above are global and would otherwise carry over into later
  // tests.
  engine::Screen::Reset();
}

TEST_F(AdvertisementManagerTest, AMissingBannerTemplateIsOneLineAndNoBanner) {
  _settings->BannerTemplate = "Ads/NoSuchBanner";
  auto* network = dynamic_cast<LocalAdvertisement*>(ads->CurrentAdvertisement());
  ASSERT_NE(network, nullptr);
  // The capture has to exist before ShowBanner, or the line it counts would already be gone.
  engine::LogCapture log;
  // Called on the network directly, without the controller, so the result depends on the template
  // alone.
  network->ShowBanner();
  RunFrame();
  EXPECT_EQ(network->ShownBanner(), nullptr);
  EXPECT_EQ(BannerStrip::Shown(), nullptr);
  // Exactly one line: the missing template must be reported, but not again on the following frame.
  EXPECT_EQ(log.Count("Ads/NoSuchBanner"), 1) << log.Text();
  network->HideBanner();  // nothing to hide
}
