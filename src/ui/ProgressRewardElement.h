#pragma once
// A step of a progress bar that pays a reward when it is reached.
#include "platform/scene/Ref.h"
#include "resources/RewardSO.h"
#include "ui/ProgressRewardElementBase.h"

class ProgressRewardElement : public ProgressRewardElementBase {
  ENGINE_TYPE(ProgressRewardElement)

 public:
  void Reflect(engine::Visitor& v) override;
  void GetReward() override;

 private:
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> reward;
};
