#pragma once
// What the daily rewards popup shows: the page holding today's reward.
#include "retention/DailyRewardsStack.h"
#include "ui/ScreenBaseShowInfo.h"

class DailyRewardScreenInfo : public ScreenBaseShowInfo {
 public:
  DailyRewardsStack dailyRewardsStack;
};
