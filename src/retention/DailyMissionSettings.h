#pragma once
// One mission of the pool: its type, its goal text ("{0}" is the target), the range its
// target is drawn from (the maximum itself is never drawn) and its reward.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "resources/RewardSO.h"

class DailyMissionSettings : public engine::ScriptableObject {
  ENGINE_TYPE(DailyMissionSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::string DailyMissionType;
  std::string DailyMissionTarget;
  int MinValue = 1;
  int MaxValue = 1;
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> Reward;
};
