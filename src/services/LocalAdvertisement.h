#pragma once
// The desktop's ad network. A load finishes after the authored delay and fills or not by the
// seeded fill rate (its own generator: the game's random sequence is left alone). A show
// puts the sponsor card over the game; its result is whether the card ran to its end (a
// rewarded video) or was displayed (an interstitial).
//
// Runs without a picture (headless) present ads instantly: a ready interstitial reports
// watched at once, as the dummy network does, so play there is the same with and without ads.
// The banner is a strip along the bottom of the picture; without a picture there is none.
#include <functional>
#include <memory>
#include <random>

#include "platform/scene/Ref.h"
#include "services/AdvertisementImplemantationBase.h"

namespace CustomUpdate {
class UnscaledTimer;
}
class BannerStrip;
class LocalAdvertisementSettings;
class SponsorCard;

class LocalAdvertisement final : public AdvertisementImplemantationBase {
 public:
  enum class Presentation { Card, Instant };
  // Chosen by the front end: the window and screenshots show cards, headless runs (and
  // anything that chose nothing) do not.
  static void SetPresentation(Presentation presentation);
  static Presentation CurrentPresentation();

  LocalAdvertisement();
  ~LocalAdvertisement() override;

  // Headless runs never have a video ready, as with the dummy network: a free offer made for
  // a ready video would change what the game's random sequence gives the play after it.
  bool IsVideoReady() const override { return _videoReady && CurrentPresentation() == Presentation::Card; }
  bool IsInterstitialReady() const override { return _interstitialReady; }
  bool IsBannerReady() const override { return true; }
  void Initialize(AdvertisementSettingsBase* settings, std::function<void()> callback = nullptr) override;
  void ShowVideo(std::function<void(bool)> callback) override;
  void ShowInterstitial(std::function<void(bool)> callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadVideo() override { Load(_videoLoad, _videoReady); }
  void LoadInterstitial() override { Load(_interstitialLoad, _interstitialReady); }
  void LoadBanner() override {}
  void HandleApplicationPause(bool) override {}

  // The card on screen, or null.
  SponsorCard* ShownCard() const;
  // The banner on screen, or null.
  BannerStrip* ShownBanner() const;

 private:
  void Load(std::unique_ptr<CustomUpdate::UnscaledTimer>& timer, bool& ready);
  void Show(bool rewarded, bool& ready, std::function<void(bool)> callback);

  LocalAdvertisementSettings* _settings = nullptr;
  std::mt19937 _fills;
  bool _videoReady = false;
  bool _interstitialReady = false;
  std::unique_ptr<CustomUpdate::UnscaledTimer> _videoLoad;
  std::unique_ptr<CustomUpdate::UnscaledTimer> _interstitialLoad;
  engine::Ref<SponsorCard> _card;
  engine::Ref<BannerStrip> _banner;
  int _shown = 0;
};
