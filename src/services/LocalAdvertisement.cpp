/*
 * Plays the part of an ad network with timers and a seeded random draw. A load starts a timer
 * whose end sets a ready flag, and a show uses that flag up, so the next show needs another load
 * that filled. Videos and interstitials go through the same Load and Show but keep their own timer
 * and flag. The presentation, one setting for the whole process, decides whether a show reports at
 * once or places a card that reports later.
 */
#include "services/LocalAdvertisement.h"

#include "core/UnscaledTimer.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "services/BannerStrip.h"
#include "services/LocalAdvertisementSettings.h"
#include "services/SponsorCard.h"

namespace {
LocalAdvertisement::Presentation& PresentationSetting() {
  static LocalAdvertisement::Presentation presentation = LocalAdvertisement::Presentation::Instant;
  return presentation;
}
// Used when the network is initialized without its settings.
const LocalAdvertisementSettings& Defaults() {
  static const LocalAdvertisementSettings defaults;
  return defaults;
}
// A copy of the template under Resources with its component T, or null after one error line
// ("... is missing or has no T; <outcome>") with nothing left in the scene.
template <class T>
T* Place(const std::string& path, const char* what, const char* type, const char* outcome) {
  engine::GameObject* copy = nullptr;
  if (auto* tpl = engine::Resources::Load<engine::GameObject>(path)) copy = engine::Object::Instantiate(tpl);
  T* placed = copy ? copy->GetComponent<T>() : nullptr;
  // Either there was nothing to copy or the copy lacks the component; only the second case leaves
  // an object to destroy.
  if (!placed) {
    engine::Log::Error(std::string("LocalAdvertisement: ") + what + " '" + path + "' is missing or has no " + type + "; " +
                       outcome);
    if (copy) engine::Object::Destroy(copy);
  }
  return placed;
}
}  // namespace

void LocalAdvertisement::SetPresentation(Presentation presentation) { PresentationSetting() = presentation; }
LocalAdvertisement::Presentation LocalAdvertisement::CurrentPresentation() { return PresentationSetting(); }

LocalAdvertisement::LocalAdvertisement() = default;
LocalAdvertisement::~LocalAdvertisement() = default;

void LocalAdvertisement::Initialize(AdvertisementSettingsBase* settings, std::function<void()> callback) {
  _settings = dynamic_cast<LocalAdvertisementSettings*>(settings);
  if (!_settings) engine::Log::Error("LocalAdvertisement: no LocalAdvertisementSettings given; the defaults are used");
  const LocalAdvertisementSettings& s = _settings ? *_settings : Defaults();
  // Seeding again restarts the sequence of fills. Both ad kinds draw from this one generator, so
  // the order in which their loads finish decides who gets which draw.
  _fills.seed(static_cast<std::mt19937::result_type>(s.Seed));
  _videoReady = _interstitialReady = false;
  _shown = 0;
  if (callback) callback();
}

void LocalAdvertisement::Load(std::unique_ptr<CustomUpdate::UnscaledTimer>& timer, bool& ready) {
  // Repeated calls are harmless: an ad that waits is kept, and a running delay isn't started over.
  if (ready || (timer && timer->IsRunning())) return;
  const LocalAdvertisementSettings& s = _settings ? *_settings : Defaults();
  timer = std::make_unique<CustomUpdate::UnscaledTimer>(s.LoadDelaySeconds > 0.f ? s.LoadDelaySeconds : 0.f);
  // The flag is captured by reference and set after this call has returned, so it has to be a
  // member, not a local of the caller.
  timer->OnComplete().Subscribe([this, &ready] {
    // The settings are read when the delay ends. With a rate of 0.9 a draw of 0.35 leaves an ad
    // ready and 0.95 doesn't; a rate of 0 never fills.
    const LocalAdvertisementSettings& settings = _settings ? *_settings : Defaults();
    // A failed load stays silent: the manager polls again.
    ready = std::uniform_real_distribution<float>(0.f, 1.f)(_fills) < settings.FillRate;
  });
  timer->Start();
}

void LocalAdvertisement::ShowVideo(std::function<void(bool)> callback) { Show(true, _videoReady, std::move(callback)); }

void LocalAdvertisement::ShowInterstitial(std::function<void(bool)> callback) {
  Show(false, _interstitialReady, std::move(callback));
}

SponsorCard* LocalAdvertisement::ShownCard() const { return _card.Get(); }
BannerStrip* LocalAdvertisement::ShownBanner() const { return _banner.Get(); }

void LocalAdvertisement::ShowBanner() {
  if (_banner || PresentationSetting() != Presentation::Card) return;
  const LocalAdvertisementSettings& s = _settings ? *_settings : Defaults();
  BannerStrip* strip = Place<BannerStrip>(s.BannerTemplate, "the banner", "BannerStrip", "no banner is shown");
  if (!strip) return;
  _banner = strip;
  strip->Play(s.Headlines, s.BannerHeadlineSeconds, s.BannerBackgroundColor);
}

void LocalAdvertisement::HideBanner() {
  if (BannerStrip* strip = _banner.Get()) engine::Object::Destroy(strip->gameObject());
  // Cleared at once, so a ShowBanner right after this can place a new strip.
  _banner = nullptr;
}

void LocalAdvertisement::Show(bool rewarded, bool& ready, std::function<void(bool)> callback) {
  if (!ready || _card) {
    // Nothing loaded, or a card is already up: the show fails at once.
    if (callback) callback(false);
    return;
  }
  // The ad is used up before the card is placed, so a card that can't be placed costs the load
  // too.
  ready = false;
  const LocalAdvertisementSettings& s = _settings ? *_settings : Defaults();
  if (PresentationSetting() == Presentation::Instant) {
    if (callback) callback(true);
    return;
  }
  SponsorCard* card = Place<SponsorCard>(s.CardTemplate, "the sponsor card", "SponsorCard", "the ad failed");
  if (!card) {
    if (callback) callback(false);
    return;
  }
  std::string headline;
  // Headlines take turns: with three of them, counts 0, 1, 2 and 3 pick indexes 0, 1, 2 and 0.
  // Instant shows and failed cards don't advance the count.
  if (!s.Headlines.empty()) headline = s.Headlines[static_cast<size_t>(_shown) % s.Headlines.size()];
  ++_shown;
  _card = card;
  // The card is gone for the network as soon as it reports, before its object is destroyed.
  auto report = [this, callback = std::move(callback)](bool result) {
    // This comes before the callback, so a callback that asks for another ad isn't refused because
    // of this card.
    _card = nullptr;
    if (callback) callback(result);
  };
  if (rewarded)
    card->Play(s.RewardedSeconds, 0.f, false, headline, std::move(report));
  else
    card->Play(s.InterstitialSeconds, s.InterstitialCloseDelay, true, headline, std::move(report));
}
