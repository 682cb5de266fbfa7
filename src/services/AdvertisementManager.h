#pragma once
// The one place the game shows ads through: rewarded videos (a reward for watching),
// interstitials between levels (only after enough completed levels, never inside the
// cool-down that every ad starts, never with ads disabled) and the banner. The ad network
// sits behind an implementation object; with no settings the dummy stands in. Ads load in
// the background, retried every 5 seconds; sounds pause while an ad plays; every step of an
// ad's life is an analytics event.
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "services/AdType.h"
#include "services/AdvertisementSettingsBase.h"
#include "services/IAnalyticsImplementation.h"

namespace CustomUpdate {
class UnscaledTimer;
}

class AdvertisementManager : public SingletonComponent<AdvertisementManager> {
  ENGINE_TYPE(AdvertisementManager)

 public:
  static constexpr const char* IsAdsDisabledKey = "is_ads_disabled";
  static constexpr float LoadRetrySeconds = 5.f;

  AdvertisementManager();
  ~AdvertisementManager() override;

  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  AdvertisementImplemantationBase* CurrentAdvertisement() const { return _currentAdvertisement; }
  bool IsAdsDisabled() const;
  void SetIsAdsDisabled(bool value);
  virtual int CompletedLevelsCount() const;
  bool HasInternet() const;
  bool CanShowAd() const;
  bool IsVideoReady() const { return _currentAdvertisement && _currentAdvertisement->IsVideoReady(); }
  bool IsInterstitialReady() const { return _currentAdvertisement && _currentAdvertisement->IsInterstitialReady(); }
  bool IsBannerReady() const { return _currentAdvertisement && _currentAdvertisement->IsBannerReady(); }

  // Through the game's manager; without one the video counts as not watched.
  static void ShowRewardedVideo(std::function<void(bool)> onResult, const std::string& placement);
  // The caller hears once whether the video was watched to the end.
  virtual void ShowVideo(std::function<void(bool)> showCallback = nullptr, const std::string& placement = "");
  virtual void ShowInterstitial(const std::string& placement = "", std::function<void(bool)> callback = nullptr);
  virtual bool ShowBanner(const std::string& placement = "");
  virtual void HideBanner();
  virtual void ShowNoVideo() {}
  virtual void ShowNoInternet() {}
  virtual void AdShowStarted(AdType adType, const std::string& placement);
  virtual void AdShowed(AdType adType, const std::string& placement, bool isSuccess);

  void TryLoadInterstitial(bool isForce = false);
  void TryLoadVideo(bool isForce = false);
  void TryLoadBanner(bool isForce = false);
  void TryLoadAll(bool isForce = false);
  void AddAdLocker();
  void AddAdLocker(float time);
  void SwitchGameAvailability(bool isAvailable);

  // True once the network reported that it started.
  bool IsInitialized() const { return _initialized; }
  // True while an ad plays.
  bool IsShowing() const { return _showing; }
  float TimeBetweenAds() const { return timeBetweenAds; }

  Event<bool> OnAdsDisablingChanged;
  Event<> OnInitialized;

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void RestartPoll(engine::RoutineHandle& poll, void (AdvertisementManager::*again)(bool));
  AnalyticsParameters AdParameters(AdType adType, const std::string& placement, const char* result) const;
  // The game pauses while an ad plays; every ad ends with its result event and the cool-down.
  void BeginShow(AdType adType, const std::string& placement);
  void EndShow(AdType adType, const std::string& placement, bool result);
  void SendAvailable(AdType adType, const std::string& placement, bool isReady);
  void SendAndFlush(const std::string& eventName, const AnalyticsParameters& data);

  engine::Ref<AdvertisementSettingsBase> _android;
  engine::Ref<AdvertisementSettingsBase> _ios;
  float timeBetweenAds = 30.f;
  int levelsCountToShowInters = 3;
  float startAdLockDuration = 0.f;
  AdvertisementImplemantationBase* _currentAdvertisement = nullptr;
  std::unique_ptr<AdvertisementImplemantationBase> _dummy;
  std::unique_ptr<CustomUpdate::UnscaledTimer> adLockerTimer;
  // The 5-second load polls, on real time.
  engine::RoutineHandle _interstitialPoll;
  engine::RoutineHandle _videoPoll;
  bool _showing = false;
  bool _initialized = false;
};
