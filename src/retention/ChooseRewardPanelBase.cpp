#include "retention/ChooseRewardPanelBase.h"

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
  engine::Ref<ChooseRewardPanelBase> self(this);
  if (ClaimRewardButton* claim = specialClaim.Get())
    claim->Show(
        [self] {
          if (self) self->SpecialRewardClicked();
        },
        GetSpecialText(RewardUIElement::RewardString(special)));
  if (ClaimRewardButton* claim = defaultClaim.Get())
    claim->Show(
        [self] {
          if (self) self->DefaultRewardClicked();
        },
        GetDefaultText(RewardUIElement::RewardString(fallback)));
}

void ChooseRewardPanelBase::SpecialRewardClicked() {
  engine::Ref<ChooseRewardPanelBase> self(this);
  ShowRewardedVideo(ChooseRewardPlacement, [self](bool watched) {
    if (!self || !watched) return;
    // The default stays available; the special one is paid once.
    if (ClaimRewardButton* claim = self->specialClaim.Get()) claim->Hide();
    self->ConfirmReward(true);
    self->OnSpecialClaimed.Invoke();
  });
}

void ChooseRewardPanelBase::DefaultRewardClicked() {
  UnSubscribeFromButtons(true);
  ConfirmReward(false);
  OnDefaultClaimed.Invoke();
}

void ChooseRewardPanelBase::ConfirmReward(bool isSpecial) {
  Ardmoss::ResourcesFramework::RewardSO* reward = isSpecial ? specialReward.Get() : defaultReward.Get();
  if (reward) reward->Collect();
  OnRewardClaimed.Invoke(isSpecial);
}

void ChooseRewardPanelBase::SimulateSpecialClick() {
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
  return isFormatSpecial ? StringUtils::Format(specialText, {value}) : specialText;
}

std::string ChooseRewardPanelBase::GetDefaultText(const std::string& value) const {
  return isFormatDefault ? StringUtils::Format(defaultText, {value}) : defaultText;
}

void ChooseRewardPanelBase::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}
