/*
 * Tracks whether the banner is up and forwards requests to AdvertisementManager. The flag filters
 * repeated calls, so listeners hear real changes only.
 */
#include "services/BannerController.h"

#include "services/AdvertisementManager.h"

void BannerController::ShowBanner() {
  if (bannerEnabled) return;
  AdvertisementManager* ads = AdvertisementManager::Instance();
  // On refusal the flag stays false and a later call can try again.
  if (!ads || !ads->ShowBanner("")) return;
  bannerEnabled = true;
  OnBannerActivityChanged.Invoke(true);
}

void BannerController::HideBanner() {
  if (!bannerEnabled) return;
  if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->HideBanner();
  // Changed before the event, so a listener reading BannerEnabled sees the new state.
  bannerEnabled = false;
  OnBannerActivityChanged.Invoke(false);
}

void BannerController::OnEnable() {
  if (AdvertisementManager* ads = AdvertisementManager::Instance())
    ads->OnAdsDisablingChanged.Subscribe(this, [this](bool isDisabled) {
      if (isDisabled) HideBanner();
    }, SubscriptionLifetime::WhileEnabled);
}
