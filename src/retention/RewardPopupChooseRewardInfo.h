#pragma once
// A reward popup with a choice: the main reward is the special one (for a video), the
// default one is paid without.
#include "retention/RewardPopupShowInfo.h"

class RewardPopupChooseRewardInfo : public RewardPopupShowInfo {
 public:
  Ardmoss::ResourcesFramework::RewardSO* defaultReward = nullptr;
};
