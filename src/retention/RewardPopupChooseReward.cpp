/*
 * Lets a choice panel do the claiming and closes the popup when the panel reports a claim. The
 * subscription is made in Initialize and released in Hide, so each showing needs its own
 * Initialize.
 */
#include "retention/RewardPopupChooseReward.h"

#include "retention/RewardPopupChooseRewardInfo.h"

void RewardPopupChooseReward::Reflect(engine::Visitor& v) {
  RewardPopupTwoButtons::Reflect(v);
  v("chooseRewardPanelBase", chooseRewardPanelBase);
}

void RewardPopupChooseReward::Initialize(const ScreenShowInfoPtr& info) {
  RewardPopupTwoButtons::Initialize(info);
  const auto* choice = dynamic_cast<const RewardPopupChooseRewardInfo*>(info.get());
  ChooseRewardPanelBase* panel = chooseRewardPanelBase.Get();
  // Plain reward info still fills the base popup; the panel is then left alone.
  if (!choice || !panel) return;
  panel->Show(choice->mainReward, choice->defaultReward);
  _claimed = panel->OnRewardClaimed.SubscribeScoped(this, [this](bool) { RewardClaimed(); });
}

void RewardPopupChooseReward::Hide(const ScreenHideInfoPtr& data) {
  RewardPopupTwoButtons::Hide(data);
  _claimed.Reset();
  if (ChooseRewardPanelBase* panel = chooseRewardPanelBase.Get()) panel->UnSubscribeFromButtons(true);
}
