/*
 * Rotates localized headlines on a banner and publishes the enabled strip through one shared
 * pointer. Play resets the rotation and shows the first headline; Update then advances the index
 * on unscaled time, and ShowHeadline puts the current key's text on screen.
 */
#include "services/BannerStrip.h"

#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiTexts.h"

namespace {
BannerStrip*& ShownStrip() {
  static BannerStrip* shown = nullptr;
  return shown;
}
// HeadlineKey returns a reference, so the empty case needs a string that outlives the call.
const std::string NoHeadline;
}  // namespace

BannerStrip* BannerStrip::Shown() { return ShownStrip(); }

void BannerStrip::Reflect(engine::Visitor& v) {
  v("_strip", _strip);
  v("_background", _background);
  v("_headlineText", _headlineText);
}

void BannerStrip::Play(std::vector<std::string> headlineKeys, float secondsPerHeadline, const engine::Color& background) {
  _headlines = std::move(headlineKeys);
  _secondsPerHeadline = secondsPerHeadline;
  _elapsed = 0.f;
  _index = 0;
  if (engine::Image* image = _background.Get()) image->SetColor(background);
  ShowHeadline();
}

const std::string& BannerStrip::HeadlineKey() const {
  return _headlines.empty() ? NoHeadline : _headlines[_index % _headlines.size()];
}

void BannerStrip::OnEnable() { ShownStrip() = this; }

void BannerStrip::OnDisable() {
  // Another strip may have been enabled since and taken the pointer; clearing it unconditionally
  // would drop that one.
  if (ShownStrip() == this) ShownStrip() = nullptr;
}

void BannerStrip::Update() {
  // A single headline or a non-positive interval means no rotation.
  if (_headlines.size() < 2 || _secondsPerHeadline <= 0.f) return;
  _elapsed += engine::Time::UnscaledDeltaTime();
  if (_elapsed < _secondsPerHeadline) return;
  // The overshoot is dropped: with a 5 second interval, reaching 5.3 restarts from 0, so one long
  // frame advances by one headline at most.
  _elapsed = 0.f;
  _index = (_index + 1) % _headlines.size();
  ShowHeadline();
}

void BannerStrip::ShowHeadline() {
  engine::Text* headline = _headlineText.Get();
  if (!headline || _headlines.empty()) return;
  headline->SetText(UiTexts::Localized(HeadlineKey(), headline->GetText()));
}
