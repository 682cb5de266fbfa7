#pragma once
// One day of the daily rewards: its reward and its place in the whole sequence (from 0).
#include "resources/RewardSO.h"

struct DailyRewardInfoStruct {
  Ardmoss::ResourcesFramework::RewardSO* reward = nullptr;
  int dayIndex = 0;
};
