#pragma once
// The desktop's own ad network: house adverts for the game's features shown as a full-screen
// sponsor card. How often a load fills, how long it takes and how long each card runs are
// authored here; the seed makes the fills repeat from run to run. The network key is a
// setting like the others and is never written to the log.
#include <string>
#include <vector>

#include "services/AdvertisementSettingsBase.h"

class LocalAdvertisementSettings : public AdvertisementSettingsBase {
  ENGINE_TYPE(LocalAdvertisementSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::string SdkKey;
  // Share of loads that end with an ad ready (0 to 1).
  float FillRate = 0.9f;
  float LoadDelaySeconds = 1.f;
  int Seed = 7;
  // A rewarded card pays when its countdown ends; closing it before pays nothing.
  float RewardedSeconds = 5.f;
  float InterstitialSeconds = 4.f;
  // An interstitial's close button appears this long after it starts.
  float InterstitialCloseDelay = 2.f;
  // The card's template under Resources.
  std::string CardTemplate = "Ads/SponsorCard";
  // Localization keys of the house adverts, taken in turn (by the cards and the banner).
  std::vector<std::string> Headlines;
  // The banner's template under Resources, and how long each headline stays on it.
  std::string BannerTemplate = "Ads/BannerStrip";
  float BannerHeadlineSeconds = 6.f;

 protected:
  std::unique_ptr<AdvertisementImplemantationBase> NewImplementation() override;
};
