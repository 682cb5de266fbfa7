#pragma once
// A reward choice that also shows the default reward's amount and icon.
#include "platform/scene/Ref.h"
#include "retention/ChooseRewardPanelBase.h"
#include "retention/RewardUIElement.h"

class ChooseRewardCurrencyPanel : public ChooseRewardPanelBase {
  ENGINE_TYPE(ChooseRewardCurrencyPanel)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show(Ardmoss::ResourcesFramework::RewardSO* special,
            Ardmoss::ResourcesFramework::RewardSO* fallback = nullptr) override;

 private:
  engine::Ref<RewardUIElement> rewardElement;
};
