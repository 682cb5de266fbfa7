#pragma once
// Picks the best or worst rewards of a list by weight, among those that can still be
// collected. Equal weights keep their order in the list.
#include <vector>

#include "resources/RewardSO.h"

namespace Ardmoss::ResourcesFramework {

class ResourceUtils {
 public:
  ResourceUtils() = delete;

  static std::vector<RewardSO*> BestReward(const std::vector<RewardSO*>& rewards, int count = 1);
  static std::vector<RewardSO*> WorstReward(const std::vector<RewardSO*>& rewards, int count = 1);
};

}  // namespace Ardmoss::ResourcesFramework
