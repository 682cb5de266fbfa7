/*
 * Takes the reward from the settings and shows its amount, or 0 without a reward.
 */
#include "ui/ResultLoseScreen.h"

ResultScreenBase::Reward* ResultLoseScreen::CurrentReward() const {
  GameSettings* settings = Settings();
  return settings ? settings->LoseReward.Get() : nullptr;
}

std::string ResultLoseScreen::CoinsText() const {
  const Reward* reward = _reward.Get();
  return std::to_string(reward ? reward->AmountToAdd() : 0);
}
