/*
 * Finds a reward type's icon by scanning the list; the returned pointer aims into rewardUiInfos,
 * so don't keep it across changes to that list.
 */
#include "retention/RewardUiSettings.h"

void RewardUiSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("rewardUiInfos", rewardUiInfos);
}

const RewardUiSettings::RewardUiInfo* RewardUiSettings::InfoFor(const std::string& rewardType) const {
  for (const RewardUiInfo& info : rewardUiInfos)
    if (info.RewardType == rewardType) return &info;
  return nullptr;
}
