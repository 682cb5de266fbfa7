/*
 * Fills a popup from its show info and lets the player answer once. Taking the reward goes through
 * a rewarded video, skipping does not; both reset the skin progress and meet in InvokeCallback(),
 * which closes the popup and then runs the caller's callback. _isAnswered is shared by all these
 * paths, so a second click or a late video result cannot answer again.
 */
#include "skins/CommonProgressSkinScreen.h"

#include "core/DelayManager.h"
#include "platform/scene/OwnedCallback.h"
#include "services/AdvertisementManager.h"
#include "skins/ISkinReward.h"
#include "skins/SkinPreview.h"
#include "skins/SkinUnlockTypes.h"

void CommonProgressSkinScreen::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_getButton", _getButton);
  v("_skipButton", _skipButton);
  v("_rewardImage", _rewardImage);
  v("_rewardText", _rewardText);
  v("_addSkinAdPlacement", _addSkinAdPlacement);
  v("_invokeDelay", _invokeDelay);
  v("_hideDelay", _hideDelay);
  v("_swatchSprite", _swatchSprite);
}

void CommonProgressSkinScreen::Initialize(const ScreenShowInfoPtr& info) {
  PopupBase::Initialize(info);
  // Show info of another type gives null here; the popup then has no reward, an empty text and no
  // callback to run.
  _showInfo = std::dynamic_pointer_cast<CommonProgressSkinScreenInfo>(info);
  _reward = _showInfo ? _showInfo->Reward() : nullptr;
  // Cleared for each showing, otherwise an answer given earlier would leave both buttons dead.
  _isAnswered = false;
  if (engine::Image* image = _rewardImage.Get()) {
    // A skin without a picture shows its colour, as its shop tile does.
    const std::string sprite = _reward ? _reward->Sprite() : std::string();
    image->SetSprite(sprite.empty() ? _swatchSprite : sprite);
    // White is set explicitly when the skin has its own picture, so the tint of a previously shown
    // swatch does not remain on it.
    image->SetColor(_reward && sprite.empty() ? SkinPreview::BodyColor(*_reward, engine::Color::White())
                                              : engine::Color::White());
  }
  if (engine::Text* text = _rewardText.Get()) text->SetText(_reward ? _reward->Text() : std::string());
}

void CommonProgressSkinScreen::Show() {
  PopupBase::Show();
  _getClick.Add(this, _getButton.Get(), [this] { GetButtonClicked(); });
  _skipClick.Add(this, _skipButton.Get(), [this] { SkipButtonClicked(); });
}

void CommonProgressSkinScreen::Hide(const ScreenHideInfoPtr& data) {
  _getClick.Remove();
  _skipClick.Remove();
  PopupBase::Hide(data);
  // With the reward cleared, a video that ends after hiding grants nothing in OnGetVideoEnded().
  _reward = nullptr;
}

void CommonProgressSkinScreen::GetButtonClicked() {
  // Asking for the video does not count as an answer, so an unwatched one leaves both buttons
  // usable.
  if (_isAnswered || !_reward) return;
  AdvertisementManager::ShowRewardedVideo(
      engine::OwnedCallback(this, [this](bool watched) { OnGetVideoEnded(watched); }),
      _addSkinAdPlacement);
}

void CommonProgressSkinScreen::OnGetVideoEnded(bool watched) {
  // Checked again because the popup may have been skipped or hidden while the video ran.
  if (!watched || _isAnswered || !_reward) return;
  _reward->SetUnlockType(SkinUnlockTypes::PercentProgress);
  _reward->Collect();
  _reward->Use(true);
  // The bar starts again on the next skin.
  _reward->ResetProgressSkin();
  InvokeCallback(_hideDelay);
}

void CommonProgressSkinScreen::SkipButtonClicked() {
  if (_isAnswered) return;
  // Skipping works without a reward too, so the popup can still be closed.
  if (_reward) _reward->ResetProgressSkin();
  InvokeCallback(0.f);
}

void CommonProgressSkinScreen::InvokeCallback(float afterSeconds) {
  _isAnswered = true;
  // Copies are captured because the popup's own fields may change before the delays end; the
  // shared pointer also keeps the callback alive.
  std::shared_ptr<CommonProgressSkinScreenInfo> info = _showInfo;
  const float invokeDelay = _invokeDelay;
  DelayManager::Instance()->ExecuteInTimeUnscaled(this, afterSeconds, [this, info, invokeDelay] {
    ClosePopup();
    // This second delay gets no owner and captures only the info, so it does not depend on the
    // popup. With the default delays the callback runs about 0.6 seconds after a taken skin (0.4 +
    // 0.2) and 0.2 after a skip.
    DelayManager::Instance()->ExecuteInTimeUnscaled(invokeDelay, [info] {
      if (info && info->Callback) info->Callback();
    });
  });
}
