/*
 * Lists the network's settings for the visitor and creates the network that uses them.
 */
#include "services/LocalAdvertisementSettings.h"

#include "services/LocalAdvertisement.h"

void LocalAdvertisementSettings::Reflect(engine::Visitor& v) {
  // The base's fields are visited before the ones added here.
  AdvertisementSettingsBase::Reflect(v);
  v("SdkKey", SdkKey);
  v("FillRate", FillRate);
  v("LoadDelaySeconds", LoadDelaySeconds);
  v("Seed", Seed);
  v("RewardedSeconds", RewardedSeconds);
  v("InterstitialSeconds", InterstitialSeconds);
  v("InterstitialCloseDelay", InterstitialCloseDelay);
  v("CardTemplate", CardTemplate);
  v("Headlines", Headlines);
  v("BannerTemplate", BannerTemplate);
  v("BannerHeadlineSeconds", BannerHeadlineSeconds);
}

std::unique_ptr<AdvertisementImplemantationBase> LocalAdvertisementSettings::NewImplementation() {
  // The new network has no link to these settings; it works from defaults until Initialize
  // receives them.
  return std::make_unique<LocalAdvertisement>();
}
