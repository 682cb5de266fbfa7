#pragma once
// Whether the banner is up. It comes down when ads are disabled.
#include "core/Event.h"
#include "core/SingletonComponent.h"

class BannerController : public SingletonComponent<BannerController> {
  ENGINE_TYPE(BannerController)

 public:
  void ShowBanner();
  void HideBanner();
  bool BannerEnabled() const { return bannerEnabled; }

  Event<bool> OnBannerActivityChanged;

 protected:
  void OnEnable() override;

 private:
  bool bannerEnabled = false;
};
