/*
 * Collects the assigned reward when the step completes; without one nothing is paid.
 */
#include "ui/ProgressRewardElement.h"

void ProgressRewardElement::Reflect(engine::Visitor& v) {
  ProgressRewardElementBase::Reflect(v);
  v("reward", reward);
}

void ProgressRewardElement::GetReward() {
  if (auto* paid = reward.Get()) paid->Collect();
}
