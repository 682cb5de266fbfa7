#pragma once
// The stand-in when no ad network is set up: nothing is ever ready, a show reports success
// at once, loading and the banner do nothing.
#include "services/AdvertisementImplemantationBase.h"

class DummyAdvertisement final : public AdvertisementImplemantationBase {
 public:
  bool IsVideoReady() const override { return false; }
  bool IsInterstitialReady() const override { return false; }
  bool IsBannerReady() const override { return false; }
  void Initialize(AdvertisementSettingsBase*, std::function<void()> callback = nullptr) override {
    if (callback) callback();
  }
  void ShowVideo(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  void ShowInterstitial(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadVideo() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void HandleApplicationPause(bool) override {}
};
