/*
 * Tracks which reward list a chest room visit is drawing from. The list index is the number of
 * extra attempts used so far, so AddSlots moves to the next list simply by lowering AttemptsLeft,
 * and GetReward empties the current list one random pick at a time.
 */
#include "finish/ChestRoomChestData.h"

#include "platform/random/Random.h"

ChestRoomChestData::ChestRoomChestData(int startCanOpenSlotsCount, int addSlotsCount, int attemptsLeft,
                                       std::vector<std::vector<RewardRef>> rewards)
    : CanOpenSlotsCount(startCanOpenSlotsCount),
      AttemptsLeft(attemptsLeft),
      _addSlotsCount(addSlotsCount),
      _startAttempsCount(attemptsLeft),
      _chestRewards(std::move(rewards)) {}

bool ChestRoomChestData::AddSlots() {
  if (AttemptsLeft <= 0) return false;
  // With 2 extra attempts the index starts at 2 - 2 = 0, and the first call makes it 2 - 1 = 1.
  // Unused slots are kept, as the count is added to.
  CanOpenSlotsCount += _addSlotsCount;
  --AttemptsLeft;
  return true;
}

const std::vector<ChestRoomChestData::RewardRef>* ChestRoomChestData::CurrentRewards() const {
  const int index = CurrentAttemptIndex();
  if (index < 0 || index >= static_cast<int>(_chestRewards.size())) return nullptr;
  return &_chestRewards[index];
}

ChestRoomChestData::RewardRef ChestRoomChestData::GetReward() {
  const int index = CurrentAttemptIndex();
  if (index < 0 || index >= static_cast<int>(_chestRewards.size())) return nullptr;
  std::vector<RewardRef>& list = _chestRewards[index];
  if (list.empty()) return nullptr;
  // The upper bound must be excluded here: 3 rewards allow picks 0 to 2.
  const size_t picked = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  RewardRef reward = list[picked];
  // Removing the pick keeps the same list entry from being handed out twice.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(picked));
  return reward;
}
