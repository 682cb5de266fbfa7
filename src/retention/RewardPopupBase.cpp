/*
 * Takes a reward from the show info, displays it and collects it once on the main button's tap.
 * Initialize stores the reward that Show then reads, so it has to run first. Hide drops the click
 * handler, which Show adds again.
 */
#include "retention/RewardPopupBase.h"

#include "retention/RewardPopupShowInfo.h"
#include "retention/RewardUIElement.h"
#include "utils/StringUtils.h"

void RewardPopupBase::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("mainClaimButton", mainClaimButton);
  v("mainRewardImage", mainRewardImage);
  v("mainRewardTexts", mainRewardTexts);
  v("headerText", headerText);
  v("mainRewardText", mainRewardText);
  v("shouldFormatMainRewardText", shouldFormatMainRewardText);
}

void RewardPopupBase::Initialize(const ScreenShowInfoPtr& info) {
  PopupBase::Initialize(info);
  const auto* shown = dynamic_cast<const RewardPopupShowInfo*>(info.get());
  // Info of another type, or none, leaves the reward and header as they were.
  if (!shown) return;
  mainReward = shown->mainReward;
  if (!shown->headerText.empty())
    if (engine::Text* header = headerText.Get()) header->SetText(shown->headerText);
}

void RewardPopupBase::Show() {
  PopupBase::Show();
  _mainClick.Add(this, mainClaimButton.Get(), [this] {
    OnMainButtonClicked();
  });
  Ardmoss::ResourcesFramework::RewardSO* reward = mainReward.Get();
  // A reward without a picture of its own keeps the authored one.
  if (engine::Image* image = mainRewardImage.Get(); image && reward && !reward->Sprite().empty())
    image->SetSprite(reward->Sprite());
  // With the default pattern "{0}" and an amount of 50 the label reads "50"; with formatting off
  // the pattern is shown as written.
  const std::string label = shouldFormatMainRewardText
                                ? StringUtils::Format(mainRewardText, {RewardUIElement::RewardString(reward)})
                                : mainRewardText;
  for (const engine::Ref<engine::Text>& text : mainRewardTexts)
    if (text) text->SetText(label);
}

void RewardPopupBase::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _mainClick.Remove();
}

void RewardPopupBase::OnMainButtonClicked() {
  // One payment per showing.
  _mainClick.Remove();
  Ardmoss::ResourcesFramework::RewardSO* reward = mainReward.Get();
  // Cleared before collecting, so MainReward() is already null for listeners of OnRewardCollected;
  // they get the reward as the argument, which is null if none was set.
  mainReward = nullptr;
  if (reward) reward->Collect();
  OnRewardCollected.Invoke(reward);
  ClosePopup();
}

void RewardPopupBase::RewardClaimed() { ClosePopup(); }
