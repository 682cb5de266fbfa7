#pragma once
// The authored daily rewards: element i is the reward of day i + 1. The popup shows them in
// pages of nine, so the list should hold a positive multiple of nine.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "resources/RewardSO.h"
#include "retention/DailyRewardInfoStruct.h"
#include "retention/DailyRewardsStack.h"

class DailyRewardGameDataSO : public engine::ScriptableObject {
  ENGINE_TYPE(DailyRewardGameDataSO)

 public:
  static constexpr int amountRewardsInStack = 9;

  void Reflect(engine::Visitor& v) override;

  // Reports a list that cannot be paged: fewer than nine, or not a multiple of nine.
  void Initialize();
  int RewardsCount() const { return static_cast<int>(rewards.size()); }
  Ardmoss::ResourcesFramework::RewardSO* Reward(int dayIndex) const;
  DailyRewardInfoStruct GetRewardForDay(int dayIndex) const;
  // The page of nine holding the day; a short last page holds only the rewards that exist.
  DailyRewardsStack GetCurrentRewardsStack(int currentDayIndex) const;

  std::vector<engine::Ref<Ardmoss::ResourcesFramework::RewardSO>> rewards;
};
