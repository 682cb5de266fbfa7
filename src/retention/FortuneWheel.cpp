/*
 * Finds a slice's prize, giving null without a configuration or for an index outside its slices.
 */
#include "retention/FortuneWheel.h"

Ardmoss::ResourcesFramework::RewardSO* FortuneWheel::RewardOf(int index) const {
  FortuneWheelConfiguration* config = Configuration();
  if (!config || index < 0 || index >= static_cast<int>(config->sliceConfigurations.size())) return nullptr;
  return config->sliceConfigurations[index].reward.Get();
}
