/*
 * Switches a step's look and, when asked, calls the reward hook that derived steps override.
 */
#include "ui/ProgressRewardElementBase.h"

void ProgressRewardElementBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("completeSwitcher", completeSwitcher);
}

void ProgressRewardElementBase::Complete(bool shouldGetReward) {
  SwitchCompletion(true);
  if (shouldGetReward) GetReward();
}
