#pragma once
// One page of the daily rewards and where today's reward sits on it.
#include <vector>

#include "retention/DailyRewardInfoStruct.h"

struct DailyRewardsStack {
  std::vector<DailyRewardInfoStruct> stack;
  int currentRewardIndexInStack = 0;
};
