/*
 * Runs the base choice first, then fills the extra element with the default reward, handing null
 * on when there is no default.
 */
#include "retention/ChooseRewardCurrencyPanel.h"

void ChooseRewardCurrencyPanel::Reflect(engine::Visitor& v) {
  ChooseRewardPanelBase::Reflect(v);
  v("rewardElement", rewardElement);
}

void ChooseRewardCurrencyPanel::Show(Ardmoss::ResourcesFramework::RewardSO* special,
                                     Ardmoss::ResourcesFramework::RewardSO* fallback) {
  ChooseRewardPanelBase::Show(special, fallback);
  if (RewardUIElement* element = rewardElement.Get()) element->Initialize(fallback);
}
