/*
 * Checks the authored reward list and cuts it into the pages the popup shows. Initialize only logs
 * problems and changes nothing, so the lookups guard themselves: an index outside the list gives a
 * null reward instead of an out-of-range read.
 */
#include "retention/DailyRewardGameDataSO.h"

#include <algorithm>

#include "platform/runtime/Log.h"

void DailyRewardGameDataSO::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("rewards", rewards);
}

void DailyRewardGameDataSO::Initialize() {
  const std::string prefix = "DailyRewardGameDataSO " + Name() + ": ";
  if (rewards.size() < static_cast<size_t>(amountRewardsInStack))
    engine::Log::Error(prefix + "amount of rewards is less than 9");
  if (!rewards.empty() && rewards.size() % amountRewardsInStack != 0)
    engine::Log::Error(prefix + "amount of rewards must be a multiple of 9");
  for (size_t i = 0; i < rewards.size(); ++i)
    if (!rewards[i]) engine::Log::Error(prefix + "day " + std::to_string(i + 1) + " has no reward; it pays nothing");
}

Ardmoss::ResourcesFramework::RewardSO* DailyRewardGameDataSO::Reward(int dayIndex) const {
  if (dayIndex < 0 || dayIndex >= RewardsCount()) return nullptr;
  return rewards[dayIndex].Get();
}

DailyRewardInfoStruct DailyRewardGameDataSO::GetRewardForDay(int dayIndex) const { return {Reward(dayIndex), dayIndex}; }

// Integer division finds the first day of the page. With 20 rewards, index 11 gives start 9, end
// 18 and place 2 on the page; index 19 gives start 18, end 20 and place 1. An index equal to the
// count, on a multiple of nine, gives an empty page.
DailyRewardsStack DailyRewardGameDataSO::GetCurrentRewardsStack(int currentDayIndex) const {
  DailyRewardsStack page;
  const int start = amountRewardsInStack * (std::max(0, currentDayIndex) / amountRewardsInStack);
  const int end = std::min(start + amountRewardsInStack, RewardsCount());
  for (int i = start; i < end; ++i) page.stack.push_back(GetRewardForDay(i));
  page.currentRewardIndexInStack = currentDayIndex - start;
  return page;
}
