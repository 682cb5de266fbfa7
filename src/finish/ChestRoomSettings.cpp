/*
 * Cleans the chest room's reward lists and counts on load, then draws slot rewards from them.
 * OnLoaded raises counts that are too low and removes empty references, so later draws work on
 * lists of real rewards. GetRewards fills one attempt's data, taking the first slot from
 * GetBestReward when asked and the others from GetBaseReward. The draws leave the lists as they
 * are, so a reward can come up again.
 */
#include "finish/ChestRoomSettings.h"

#include "platform/random/Random.h"
#include "platform/runtime/Log.h"

void ChestRoomSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("BaseRewards", BaseRewards);
  v("FirstPriorityBestRewards", FirstPriorityBestRewards);
  v("InfinityCollectionBestRewards", InfinityCollectionBestRewards);
  v("ShouldSpendAllCurrency", ShouldSpendAllCurrency);
  v("CurrencyForOpenRoom", CurrencyForOpenRoom);
  v("StartOpenSlotsCount", StartOpenSlotsCount);
  v("OpenSlotsCountPerAttempt", OpenSlotsCountPerAttempt);
  v("UnlockAttempts", UnlockAttempts);
  v("BestRewardAttemptIndexMin", BestRewardAttemptIndexMin);
  v("ClosedElementSprite", ClosedElementSprite);
  v("ShouldControlBanner", ShouldControlBanner);
  v("ShouldUseNewSkin", ShouldUseNewSkin);
}

void ChestRoomSettings::OnLoaded() {
  // Counts below their floor would make a room that costs nothing or opens forever.
  const auto atLeast = [this](const char* field, int& value, int floor) {
    // A CurrencyForOpenRoom of 0 is logged and becomes 1; a StartOpenSlotsCount of 0 passes, as
    // its floor is 0.
    if (value >= floor) return;
    engine::Log::Error("Chest room settings " + Name() + ": " + field + " " + std::to_string(value) +
                       " is below " + std::to_string(floor) + "; " + std::to_string(floor) + " used");
    value = floor;
  };
  atLeast("CurrencyForOpenRoom", CurrencyForOpenRoom, 1);
  atLeast("StartOpenSlotsCount", StartOpenSlotsCount, 0);
  atLeast("OpenSlotsCountPerAttempt", OpenSlotsCountPerAttempt, 0);
  atLeast("UnlockAttempts", UnlockAttempts, 0);
  atLeast("BestRewardAttemptIndexMin", BestRewardAttemptIndexMin, 0);
  // Empty references go before any draw, because GetBaseReward and the fallback draw return an
  // entry without checking it.
  std::erase_if(BaseRewards, [](const RewardRef& r) { return !r; });
  std::erase_if(FirstPriorityBestRewards, [](const RewardRef& r) { return !r; });
  std::erase_if(InfinityCollectionBestRewards, [](const RewardRef& r) { return !r; });
  if (BaseRewards.empty())
    engine::Log::Error("Chest room settings " + Name() + ": BaseRewards is empty; the room's slots hold nothing");
}

void ChestRoomSettings::GetRewards(ChestRoomRewardsReturnData& data, bool shouldGetBest, int count) const {
  data.rewards.clear();
  data.bestReward = nullptr;
  // A count of 0 or less gives an empty list and no best reward, even with shouldGetBest.
  for (int i = 0; i < count; ++i) {
    RewardRef reward = shouldGetBest && i == 0 ? GetBestReward() : GetBaseReward();
    if (shouldGetBest && i == 0) data.bestReward = reward;
    data.rewards.push_back(reward);
  }
}

ChestRoomSettings::RewardRef ChestRoomSettings::GetBestReward() const {
  std::vector<RewardRef> candidates;
  for (const RewardRef& reward : FirstPriorityBestRewards)
    if (reward && reward->CanCollect()) candidates.push_back(reward);
  // The fallback list is taken whole, without asking CanCollect, so collected rewards do not
  // shrink it.
  if (candidates.empty()) candidates = InfinityCollectionBestRewards;
  if (candidates.empty()) return GetBaseReward();
  // The index relies on Range leaving out its upper bound: with 3 candidates the last valid index
  // is 2.
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

ChestRoomSettings::RewardRef ChestRoomSettings::GetBaseReward() const {
  if (BaseRewards.empty()) return nullptr;
  return BaseRewards[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(BaseRewards.size())))];
}
