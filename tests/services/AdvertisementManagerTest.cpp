#include <gtest/gtest.h>

#include <fstream>

#include "../GameTestFixture.h"
#include "../resources/CurrencyTestHelpers.h"
#include "levels/StatisticsManager.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsManager.h"
#include "services/BannerController.h"
#include "services/LocalAdvertisement.h"
#include "services/LocalAdvertisementManager.h"
#include "services/LocalAdvertisementSettings.h"
#include "services/NetworkManager.h"
#include "services/SponsorCard.h"

namespace {

using engine::NetworkReachability;

// The desktop network with cards on screen, every load filling after a tenth of a second.
class AdvertisementManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Card);
    auto* network = CreateWith<NetworkManager>("NetworkManager");
    network->SetSource([this] { return reachability; });
    NetworkManager::Instance();
    _settings = std::make_unique<LocalAdvertisementSettings>();
    _settings->FillRate = 1.f;
    _settings->LoadDelaySeconds = 0.1f;
    _settings->RewardedSeconds = 3.f;
    _settings->InterstitialSeconds = 2.f;
    _settings->InterstitialCloseDelay = 1.f;
    auto* manager = CreateWith<LocalAdvertisementManager>("AdvertisementManager");
    currency_test::SetReference(*manager, "_android", _settings.get());
    ApplyFields(manager, engine::Json::parse(R"({ "timeBetweenAds": 10, "levelsCountToShowInters": 3 })"));
    ads = AdvertisementManager::Instance();
    ASSERT_EQ(ads, manager);
    RunSeconds(0.5);  // the first loads fill
  }
  void TearDown() override {
    GameTestFixture::TearDown();
    LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant);
  }

  SponsorCard* Card() const {
    auto* network = dynamic_cast<LocalAdvertisement*>(ads->CurrentAdvertisement());
    return network ? network->ShownCard() : nullptr;
  }
  // The ad events written so far, as "event:ad_type:result".
  std::vector<std::string> AdEvents() {
    AnalyticsManager::Instance()->ForceSendAllEvents();
    std::vector<std::string> events;
    std::ifstream in(SaveFolder() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto json = nlohmann::json::parse(line);
      events.push_back(json["name"].get<std::string>() + ":" + json["parameters"]["ad_type"].get<std::string>() + ":" +
                       json["parameters"]["result"].get<std::string>());
    }
    return events;
  }
  // Plays an interstitial to its end; true when the caller heard true.
  bool WatchInterstitial() {
    std::optional<bool> heard;
    ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
    RunSeconds(3);
    return heard.value_or(false);
  }

  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::unique_ptr<LocalAdvertisementSettings> _settings;
  AdvertisementManager* ads = nullptr;
};

}  // namespace

TEST_F(AdvertisementManagerTest, InterstitialsWaitForEnoughCompletedLevels) {
  StatisticsManager::Instance()->SetCompletedLevelsCount(2);
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, false);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_TRUE(AdEvents().empty()) << "a refused interstitial sends nothing";

  StatisticsManager::Instance()->SetCompletedLevelsCount(3);
  heard.reset();
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->IsInterstitial());
  EXPECT_FALSE(Card()->CloseVisible()) << "the close button comes after its delay";
  RunSeconds(1.2);
  EXPECT_TRUE(Card()->CloseVisible());
  EXPECT_FALSE(heard.has_value());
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
  RunSeconds(3.5);
  EXPECT_EQ(watched, true);
  EXPECT_FALSE(ads->CanShowAd());
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, false) << "inside the cool-down";
  EXPECT_EQ(Card(), nullptr);

  // A video right after an interstitial is allowed: the cool-down only holds interstitials.
  RunSeconds(10);
  EXPECT_TRUE(ads->CanShowAd());
  EXPECT_TRUE(WatchInterstitial());
  RunSeconds(0.5);
  ASSERT_TRUE(ads->IsVideoReady());
  watched.reset();
  ads->ShowVideo([&](bool r) { watched = r; }, "idle_popup_collect");
  EXPECT_NE(Card(), nullptr);
  RunSeconds(3.5);
  EXPECT_EQ(watched, true);
}

TEST_F(AdvertisementManagerTest, ARewardedCardClosedEarlyPaysNothingAndReportsCanceled) {
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->CloseVisible()) << "a rewarded card can be left at once";
  RunSeconds(1);
  Card()->Close();
  EXPECT_EQ(watched, false);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available:rewarded:success",
                                                  "video_ads_started:rewarded:start",
                                                  "video_ads_watch:rewarded:canceled"}));
}

TEST_F(AdvertisementManagerTest, RewardedVideosNeedTheNetworkAndAReadyVideo) {
  reachability = NetworkReachability::NotReachable;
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
  ads->ShowVideo([&](bool r) { second = r; }, "get_money");
  EXPECT_EQ(second, false);
  RunSeconds(3.5);
  EXPECT_EQ(watched, true);
  const std::vector<std::string> events = AdEvents();
  EXPECT_EQ(events.front(), "video_ads_available:rewarded:success");
  EXPECT_EQ(events.back(), "video_ads_watch:rewarded:watched");
}

TEST_F(AdvertisementManagerTest, DisabledAdsHoldInterstitialsAndPersist) {
  StatisticsManager::Instance()->SetCompletedLevelsCount(5);
  bool disabledHeard = false;
  ads->OnAdsDisablingChanged.Subscribe([&](bool v) { disabledHeard = v; });
  ads->SetIsAdsDisabled(true);
  EXPECT_TRUE(disabledHeard);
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
  LocalAdvertisement::SetPresentation(LocalAdvertisement::Presentation::Instant);
  StatisticsManager::Instance()->SetCompletedLevelsCount(3);
  EXPECT_FALSE(ads->IsVideoReady());
  std::optional<bool> watched;
  ads->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  EXPECT_EQ(watched, false);
  std::optional<bool> heard;
  ads->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, true);
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(AdvertisementManagerTest, TheDummyNetworkIsNeverReady) {
  auto* manager = CreateWith<AdvertisementManager>("PlainAdvertisementManager");
  manager->Initialize();
  StatisticsManager::Instance()->SetCompletedLevelsCount(9);
  std::optional<bool> heard;
  manager->ShowInterstitial("result_win_screen", [&](bool r) { heard = r; });
  EXPECT_EQ(heard, false);
  std::optional<bool> watched;
  manager->ShowVideo([&](bool r) { watched = r; }, "result_win_screen");
  EXPECT_EQ(watched, false);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available:interstitial:not_available",
                                                  "video_ads_available:rewarded:not_available"}));
}

TEST_F(AdvertisementManagerTest, TheBannerComesDownWhenAdsAreDisabled) {
  BannerController* banner = BannerController::Instance();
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

