/*
 * Runs rewarded videos and interstitials through one path: check whether the ad may start, log it,
 * pause sounds, hand over to the current ad network, and on its result restore the game, start the
 * cool-down, reload and call back. Both share _showing, so neither starts while the other plays,
 * but only interstitials obey the cool-down and the ads-disabled setting. Banners skip that path
 * and just log and show. Initialize picks the network and has to come first; until then the
 * readiness checks answer false and load attempts do nothing.
 */
#include "services/AdvertisementManager.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/DelayManager.h"
#include "core/UnscaledTimer.h"
#include "levels/LevelsManager.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/scene/SubscriptionOwner.h"
#include "platform/storage/SaveStore.h"
#include "services/AnalyticsKeys.h"
#include "services/AnalyticsManager.h"
#include "services/DummyAdvertisement.h"
#include "services/NetworkManager.h"

namespace {
using Keys = AnalyticsKeys::Ads;
}

// Constructor and destructor are defined here because the header only forward-declares
// UnscaledTimer, and the unique_ptr needs the complete type to delete it.
AdvertisementManager::AdvertisementManager() = default;
AdvertisementManager::~AdvertisementManager() = default;

void AdvertisementManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_android", _android);
  v("_ios", _ios);
  v("timeBetweenAds", timeBetweenAds);
  v("levelsCountToShowInters", levelsCountToShowInters);
  v("startAdLockDuration", startAdLockDuration);
}

void AdvertisementManager::Initialize() {
  SingletonComponent::Initialize();
  // This build is the Android one.
  AdvertisementSettingsBase* settings = _android.Get();
  // A raw pointer in both cases: the manager itself owns only the dummy.
  _currentAdvertisement = settings ? settings->Implementation() : nullptr;
  if (!_currentAdvertisement) {
    _dummy = std::make_unique<DummyAdvertisement>();
    _currentAdvertisement = _dummy.get();
  }
  _currentAdvertisement->Initialize(settings, engine::OwnedCallback(this, [this] {
    _initialized = true;
    OnInitialized.Invoke();
    TryLoadAll(true);
  }));
  if (startAdLockDuration > 0.f && std::abs(startAdLockDuration) > 1e-6f) AddAdLocker(startAdLockDuration);
  if (NetworkManager* network = NetworkManager::Instance())
    network->OnNetworkReachabilityChanged.Subscribe(this, [this](bool hasNetwork) {
      // Forced, so each kind is requested again even if it reports ready.
      if (hasNetwork) TryLoadAll(true);
    });
}

bool AdvertisementManager::IsAdsDisabled() const {
  return engine::SaveStore::Instance().Load<bool>(IsAdsDisabledKey, false);
}

void AdvertisementManager::SetIsAdsDisabled(bool value) {
  // Saved before the event, so listeners that ask IsAdsDisabled get the new value. Enabling ads
  // again does not bring the banner back.
  engine::SaveStore::Instance().Save<bool>(IsAdsDisabledKey, value);
  if (value) HideBanner();
  OnAdsDisablingChanged.Invoke(value);
}

int AdvertisementManager::CompletedLevelsCount() const {
  return StatisticsManager::Instance()->FullCompletedLevelsCount();
}

bool AdvertisementManager::HasInternet() const {
  NetworkManager* network = NetworkManager::Instance();
  // Without a network manager the game counts as offline, which refuses rewarded videos.
  return network && network->HasNetwork();
}

bool AdvertisementManager::CanShowAd() const {
  if (adLockerTimer && adLockerTimer->IsRunning()) return false;
  return !IsAdsDisabled();
}

AnalyticsParameters AdvertisementManager::AdParameters(AdType adType, const std::string& placement,
                                                       const char* result) const {
  AnalyticsParameters data = AnalyticsParameters::object();
  data[Keys::Parameters::AdType] = AdTypeName(adType);
  data[Keys::Parameters::Placement] = placement;
  data[Keys::Parameters::Result] = result;
  data[Keys::Parameters::Connection] = HasInternet();
  return data;
}

void AdvertisementManager::SendAvailable(AdType adType, const std::string& placement, bool isReady) {
  const AnalyticsParameters data =
      AdParameters(adType, placement, isReady ? Keys::AdTryShowResult::Success : Keys::AdTryShowResult::NotAvailable);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(Keys::VideoAdsAvailable, data);
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> onResult, const std::string& placement) {
  AdvertisementManager* ads = Instance();
  if (!ads) {
    if (onResult) onResult(false);
    return;
  }
  ads->ShowVideo(std::move(onResult), placement);
}

void AdvertisementManager::ShowVideo(std::function<void(bool)> showCallback, const std::string& placement) {
  const bool ready = IsVideoReady();
  // Logged before the checks, so refused attempts are on record too.
  SendAvailable(AdType::Rewarded, placement, ready);
  if (!HasInternet()) {
    ShowNoInternet();
    if (showCallback) showCallback(false);
    return;
  }
  // An ad already playing is refused the same way as a video that has not loaded.
  if (!ready || _showing) {
    TryLoadVideo(false);
    ShowNoVideo();
    if (showCallback) showCallback(false);
    return;
  }
  // Ready is true only with an implementation in place, so the pointer needs no check below.
  BeginShow(AdType::Rewarded, placement);
  // The caller hears the result even when the manager is gone first.
  _currentAdvertisement->ShowVideo([owner = engine::SubscriptionOwner(this, engine::SubscriptionLifetime::UntilDestroyed), this, placement,
                                    showCallback = std::move(showCallback)](bool result) {
    // EndShow runs before the caller's callback, so by then _showing is false and another rewarded
    // video can be requested from inside it.
    if (owner.Alive()) {
      EndShow(AdType::Rewarded, placement, result);
      TryLoadVideo(false);
    }
    if (showCallback) showCallback(result);
  });
}

// The callback's flag tells whether an ad was put on, not whether it was watched: refusals give
// false, a finished show gives true.
void AdvertisementManager::ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) {
  // These refusals send no event, unlike an ad that is not ready. With the default of 3, two
  // completed levels are refused and a third lets the check pass.
  if (CompletedLevelsCount() < levelsCountToShowInters || !CanShowAd() || _showing) {
    if (callback) callback(false);
    return;
  }
  const bool ready = IsInterstitialReady();
  SendAvailable(AdType::Interstitial, placement, ready);
  if (!ready) {
    TryLoadInterstitial(false);
    if (callback) callback(false);
    return;
  }
  BeginShow(AdType::Interstitial, placement);
  _currentAdvertisement->ShowInterstitial([owner = engine::SubscriptionOwner(this, engine::SubscriptionLifetime::UntilDestroyed), this, placement,
                                           callback = std::move(callback)](bool result) {
    if (owner.Alive()) {
      EndShow(AdType::Interstitial, placement, result);
      TryLoadInterstitial(false);
    }
    // The interstitial is over, whatever its result.
    if (callback) callback(true);
  });
}

void AdvertisementManager::BeginShow(AdType adType, const std::string& placement) {
  AdShowStarted(adType, placement);
  SwitchGameAvailability(false);
  // Set before the network's show call; if it were set afterwards, a network answering at once
  // would leave the flag stuck on true.
  _showing = true;
}

void AdvertisementManager::EndShow(AdType adType, const std::string& placement, bool result) {
  _showing = false;
  SwitchGameAvailability(true);
  AdShowed(adType, placement, result);
  // The cool-down counts from the ad's end. With the default 30, a video running from second 100
  // to 120 holds interstitials back until about 150.
  AddAdLocker();
}

bool AdvertisementManager::ShowBanner(const std::string& placement) {
  if (IsAdsDisabled()) return false;
  if (!IsBannerReady()) TryLoadBanner(false);
  AdShowStarted(AdType::Banner, placement);
  // No result comes back for a banner, so readiness at this moment stands in for it; it is read
  // again because the load above may have finished at once.
  AdShowed(AdType::Banner, placement, IsBannerReady());
  _currentAdvertisement->ShowBanner();
  return true;
}

void AdvertisementManager::HideBanner() {
  if (_currentAdvertisement) _currentAdvertisement->HideBanner();
}

void AdvertisementManager::AdShowStarted(AdType adType, const std::string& placement) {
  const AnalyticsParameters data = AdParameters(adType, placement, Keys::AdShowedResult::Start);
  SendAndFlush(Keys::VideoAdsStarted, data);
}

void AdvertisementManager::AdShowed(AdType adType, const std::string& placement, bool isSuccess) {
  AnalyticsParameters data =
      AdParameters(adType, placement, isSuccess ? Keys::AdShowedResult::Watched : Keys::AdShowedResult::Canceled);
  if (LevelsManager::HasInstance()) {
    const AnalyticsParameters level = LevelsManager::Instance()->AnalyticsPayload();
    // Level values overwrite ad values stored under the same key.
    for (const auto& [key, value] : level.items()) data[key] = value;
  }
  SendAndFlush(Keys::VideoAdsWatch, data);
}

void AdvertisementManager::SendAndFlush(const std::string& eventName, const AnalyticsParameters& data) {
  // Written out at once: the result event runs before the caller pays the reward, so a game
  // killed right after a paid video has the video on record too.
  AnalyticsManager::SendNow(eventName, data);
}

void AdvertisementManager::RestartPoll(engine::RoutineHandle& poll, void (AdvertisementManager::*again)(bool)) {
  // Stopping the pending call first keeps one poll per ad kind, however often loading is
  // requested. The delayed call runs the same TryLoad method, which comes back here, so polling
  // continues even while an ad is ready.
  engine::Routines::Stop(poll);
  DelayManager* delays = DelayManager::Instance();
  if (!delays) return;
  poll = delays->ExecuteInTimeUnscaled(this, LoadRetrySeconds, [this, again] { (this->*again)(false); });
}

void AdvertisementManager::TryLoadInterstitial(bool isForce) {
  if (!_currentAdvertisement) return;
  // A poll passes false and so loads only what is not ready; force requests a load regardless.
  if (!_currentAdvertisement->IsInterstitialReady() || isForce) _currentAdvertisement->LoadInterstitial();
  RestartPoll(_interstitialPoll, &AdvertisementManager::TryLoadInterstitial);
}

void AdvertisementManager::TryLoadVideo(bool isForce) {
  if (!_currentAdvertisement) return;
  if (!_currentAdvertisement->IsVideoReady() || isForce) _currentAdvertisement->LoadVideo();
  RestartPoll(_videoPoll, &AdvertisementManager::TryLoadVideo);
}

// Banners have no poll: another attempt comes from ShowBanner, the network's return or an outside
// call.
void AdvertisementManager::TryLoadBanner(bool isForce) {
  if (!_currentAdvertisement) return;
  if (!_currentAdvertisement->IsBannerReady() || isForce) _currentAdvertisement->LoadBanner();
}

void AdvertisementManager::TryLoadAll(bool isForce) {
  TryLoadInterstitial(isForce);
  TryLoadVideo(isForce);
  TryLoadBanner(isForce);
}

void AdvertisementManager::AddAdLocker() { AddAdLocker(timeBetweenAds); }

void AdvertisementManager::AddAdLocker(float time) {
  // The newest lock replaces a running one, even a longer one: asking for 10 seconds with 25 left
  // ends the lock after 10.
  if (adLockerTimer) adLockerTimer->Stop();
  adLockerTimer = std::make_unique<CustomUpdate::UnscaledTimer>(time);
  adLockerTimer->Start();
}

// Only sounds are paused and resumed here; game time is left alone.
void AdvertisementManager::SwitchGameAvailability(bool isAvailable) {
  if (!SoundManager::HasInstance()) return;
  if (isAvailable)
    SoundManager::Instance()->ResumeAll();
  else
    SoundManager::Instance()->PauseAll();
}

void AdvertisementManager::OnApplicationPause(bool paused) {
  if (_currentAdvertisement) _currentAdvertisement->HandleApplicationPause(paused);
}
