/*
 * Pays one of two rewards depending on which claim is clicked: the special one waits for a video
 * result, the default one is immediate. Show stores both rewards and gives each button its
 * callback. Both paths end in ConfirmReward, which collects the reward and fires OnRewardClaimed
 * before the side's own event.
 */
#include "retention/ChooseRewardPanelBase.h"

#include "platform/scene/OwnedCallback.h"
#include "retention/RewardUIElement.h"
#include "utils/StringUtils.h"
#include "services/AdvertisementManager.h"

void ChooseRewardPanelBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("specialClaim", specialClaim);
  v("defaultClaim", defaultClaim);
  v("specialText", specialText);
  v("defaultText", defaultText);
  v("isFormatSpecial", isFormatSpecial);
  v("isFormatDefault", isFormatDefault);
}

void ChooseRewardPanelBase::Show(Ardmoss::ResourcesFramework::RewardSO* special,
                                 Ardmoss::ResourcesFramework::RewardSO* fallback) {
  specialReward = special;
  defaultReward = fallback;
  if (ClaimRewardButton* claim = specialClaim.Get())
    claim->Show(
        engine::OwnedCallback(this, [this] { SpecialRewardClicked(); }),
        GetSpecialText(RewardUIElement::RewardString(special)));
  if (ClaimRewardButton* claim = defaultClaim.Get())
    claim->Show(
        engine::OwnedCallback(this, [this] { DefaultRewardClicked(); }),
        GetDefaultText(RewardUIElement::RewardString(fallback)));
}

void ChooseRewardPanelBase::SpecialRewardClicked() {
  ShowRewardedVideo(ChooseRewardPlacement, engine::OwnedCallback(this, [this](bool watched) {
    // An unfinished video changes nothing, so the special claim keeps its listener and can be
    // tried again.
    if (!watched) return;
    // The default stays available; the special one is paid once.
    if (ClaimRewardButton* claim = specialClaim.Get()) claim->Hide();
    ConfirmReward(true);
    OnSpecialClaimed.Invoke();
  }));
}

void ChooseRewardPanelBase::DefaultRewardClicked() {
  // Both claims are closed before paying, so a further click finds no listener and taking the
  // default gives up the special reward.
  UnSubscribeFromButtons(true);
  ConfirmReward(false);
  OnDefaultClaimed.Invoke();
}

void ChooseRewardPanelBase::ConfirmReward(bool isSpecial) {
  Ardmoss::ResourcesFramework::RewardSO* reward = isSpecial ? specialReward.Get() : defaultReward.Get();
  // With no reward set nothing is collected, but listeners are still told.
  if (reward) reward->Collect();
  OnRewardClaimed.Invoke(isSpecial);
}

void ChooseRewardPanelBase::SimulateSpecialClick() {
  // The click must come before the buttons are let go, since hiding removes the listener it is
  // meant to reach. Unlike a real special click, this one closes the default claim too.
  if (ClaimRewardButton* claim = specialClaim.Get()) claim->SimulateClick();
  UnSubscribeFromButtons(true);
}

void ChooseRewardPanelBase::SimulateDefaultClick() {
  if (ClaimRewardButton* claim = defaultClaim.Get()) claim->SimulateClick();
  UnSubscribeFromButtons(true);
}

void ChooseRewardPanelBase::UnSubscribeFromButtons(bool unsubscribeDefault) {
  if (ClaimRewardButton* claim = specialClaim.Get()) claim->Hide();
  if (unsubscribeDefault)
    if (ClaimRewardButton* claim = defaultClaim.Get()) claim->Hide();
}

std::string ChooseRewardPanelBase::GetSpecialText(const std::string& value) const {
  // With formatting on, the authored text is a template filled with the reward's string; otherwise
  // it is shown as written.
  return isFormatSpecial ? StringUtils::Format(specialText, {value}) : specialText;
}

std::string ChooseRewardPanelBase::GetDefaultText(const std::string& value) const {
  return isFormatDefault ? StringUtils::Format(defaultText, {value}) : defaultText;
}

void ChooseRewardPanelBase::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}
