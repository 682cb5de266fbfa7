#pragma once
// The icon of each reward type on reward elements.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/ScriptableObject.h"

class RewardUiSettings : public engine::ScriptableObject {
  ENGINE_TYPE(RewardUiSettings)

 public:
  struct RewardUiInfo {
    std::string RewardType;
    std::string RewardSprite;
    void Reflect(engine::Visitor& v) {
      v("RewardType", RewardType);
      v("RewardSprite", RewardSprite);
    }
  };

  void Reflect(engine::Visitor& v) override;
  // The first entry of the type; null (an authoring error) when there is none.
  const RewardUiInfo* InfoFor(const std::string& rewardType) const;

  std::vector<RewardUiInfo> rewardUiInfos;
};
