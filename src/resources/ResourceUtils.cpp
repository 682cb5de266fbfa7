/*
 * Drops null and uncollectable rewards, sorts the remaining pointers by weight and cuts them to
 * the requested count; the caller's list is left untouched.
 */
#include "resources/ResourceUtils.h"

#include <algorithm>

namespace Ardmoss::ResourcesFramework {

namespace {

std::vector<RewardSO*> Pick(const std::vector<RewardSO*>& rewards, int count, bool highestFirst) {
  std::vector<RewardSO*> collectable;
  for (RewardSO* reward : rewards)
    if (reward && reward->CanCollect()) collectable.push_back(reward);
  std::stable_sort(collectable.begin(), collectable.end(), [highestFirst](const RewardSO* a, const RewardSO* b) {
    return highestFirst ? a->RewardWeight() > b->RewardWeight() : a->RewardWeight() < b->RewardWeight();
  });
  // A negative count gives an empty list, and one larger than the list gives everything: count 5
  // with 3 collectable rewards keeps 3.
  const size_t keep = count < 0 ? 0 : std::min(collectable.size(), static_cast<size_t>(count));
  collectable.resize(keep);
  return collectable;
}

}  // namespace

std::vector<RewardSO*> ResourceUtils::BestReward(const std::vector<RewardSO*>& rewards, int count) {
  return Pick(rewards, count, true);
}

std::vector<RewardSO*> ResourceUtils::WorstReward(const std::vector<RewardSO*>& rewards, int count) {
  return Pick(rewards, count, false);
}

}  // namespace Ardmoss::ResourcesFramework
