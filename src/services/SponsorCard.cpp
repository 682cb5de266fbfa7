/*
 * Runs an advert card from Play to a single result. Play sets the timers and hooks the close
 * button, Update counts down and decides when that button shows, and both Close and the
 * countdown's end go through Finish, which passes the result on. The _playing flag gates Update,
 * Close and Finish, so nothing happens before Play or after the end.
 */
#include "services/SponsorCard.h"

#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"

void SponsorCard::Reflect(engine::Visitor& v) {
  v("_headlineText", _headlineText);
  v("_countdownText", _countdownText);
  v("_noteText", _noteText);
  v("_closeButton", _closeButton);
}

void SponsorCard::Play(float seconds, float closeDelay, bool isInterstitial, const std::string& headlineKey,
                       std::function<void(bool)> onResult) {
  _remaining = seconds > 0.f ? seconds : 0.f;
  _elapsed = 0.f;
  // A rewarded card ignores the given delay and can be closed from the start; an interstitial with
  // a delay of 5 shows its button once 5 seconds have elapsed.
  _closeDelay = isInterstitial ? closeDelay : 0.f;
  _isInterstitial = isInterstitial;
  _onResult = std::move(onResult);
  _playing = true;
  if (engine::Text* headline = _headlineText.Get())
    if (!headlineKey.empty()) headline->SetText(UiTexts::Localized(headlineKey, headline->GetText()));
  // Only a rewarded card promises something for watching to the end.
  if (engine::Text* note = _noteText.Get()) note->gameObject()->SetActive(!isInterstitial);
  _closeClick.Add(this, _closeButton.Get(), [this] { Close(); });
  if (engine::Button* close = _closeButton.Get()) close->gameObject()->SetActive(CloseVisible());
  RefreshCountdown();
}

bool SponsorCard::CloseVisible() const { return _playing && _elapsed >= _closeDelay; }

void SponsorCard::Close() {
  // Close is public, so the delay is checked here as well and doesn't rest on the button being
  // hidden.
  if (!CloseVisible()) return;
  // A rewarded card closed before its end pays nothing; an interstitial was displayed.
  Finish(_isInterstitial || _remaining <= 0.f);
}

void SponsorCard::Update() {
  if (!_playing) return;
  const float delta = engine::Time::UnscaledDeltaTime();
  _elapsed += delta;
  _remaining -= delta;
  if (engine::Button* close = _closeButton.Get()) close->gameObject()->SetActive(CloseVisible());
  if (_remaining <= 0.f) {
    _remaining = 0.f;
    Finish(true);
    return;
  }
  RefreshCountdown();
}

// Rounds up, so 4.2 seconds left reads as 5 and 0 is not shown while time remains.
void SponsorCard::RefreshCountdown() {
  if (engine::Text* countdown = _countdownText.Get())
    countdown->SetText(StringUtils::Format(UiTexts::Localized("ad/countdown", "Ends in {0}"),
                                           {std::to_string(static_cast<int>(std::ceil(_remaining)))}));
}

void SponsorCard::Finish(bool result) {
  if (!_playing) return;
  _playing = false;
  _closeClick.Remove();
  // The callback is moved out first and run last, when the card is already marked as over; a
  // callback that calls Close again finds nothing to do.
  std::function<void(bool)> onResult = std::move(_onResult);
  _onResult = nullptr;
  engine::Object::Destroy(gameObject());
  if (onResult) onResult(result);
}
