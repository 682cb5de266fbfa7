#pragma once
// What a reward popup shows: the reward it pays and its header.
#include <string>

#include "resources/RewardSO.h"
#include "ui/ScreenBaseShowInfo.h"

class RewardPopupShowInfo : public ScreenBaseShowInfo {
 public:
  Ardmoss::ResourcesFramework::RewardSO* mainReward = nullptr;
  std::string headerText;
};
