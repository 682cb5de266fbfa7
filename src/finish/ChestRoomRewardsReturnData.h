#pragma once
// What one attempt of the chest room holds: its slot rewards and, when it got one, the best
// reward placed among them.
#include <vector>

#include "platform/scene/Ref.h"
#include "resources/RewardSO.h"

struct ChestRoomRewardsReturnData {
  std::vector<engine::Ref<Ardmoss::ResourcesFramework::RewardSO>> rewards;
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> bestReward;
};
