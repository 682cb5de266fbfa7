#pragma once
// A reward popup whose choice panel offers the main reward for a video or the default one
// without; either claim closes the popup.
#include "core/Subscription.h"
#include "platform/scene/Ref.h"
#include "retention/ChooseRewardPanelBase.h"
#include "retention/RewardPopupTwoButtons.h"

class RewardPopupChooseReward : public RewardPopupTwoButtons {
  ENGINE_TYPE(RewardPopupChooseReward)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const ScreenShowInfoPtr& info) override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;

  ChooseRewardPanelBase* Panel() const { return chooseRewardPanelBase.Get(); }

 private:
  engine::Ref<ChooseRewardPanelBase> chooseRewardPanelBase;
  Subscription _claimed;
};
