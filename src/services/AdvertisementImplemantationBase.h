#pragma once
// An ad network behind the advertisement manager: readiness answers, load and show calls,
// and exactly one result per show.
#include <functional>

class AdvertisementSettingsBase;

class AdvertisementImplemantationBase {
 public:
  virtual ~AdvertisementImplemantationBase() = default;

  virtual bool IsVideoReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsBannerReady() const = 0;
  virtual void Initialize(AdvertisementSettingsBase* settings, std::function<void()> callback = nullptr) = 0;
  virtual void ShowVideo(std::function<void(bool)> callback) = 0;
  virtual void ShowInterstitial(std::function<void(bool)> callback) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadBanner() = 0;
  virtual void HandleApplicationPause(bool isPaused) = 0;
};
