#pragma once
// One visit of the chest room: the slots that can still be opened, the extra attempts left
// and, per attempt, the rewards its slots hold (index 0 the first attempt).
#include <vector>

#include "platform/scene/Ref.h"
#include "resources/RewardSO.h"

struct ChestRoomChestData {
  using RewardRef = engine::Ref<Ardmoss::ResourcesFramework::RewardSO>;

  ChestRoomChestData() = default;
  ChestRoomChestData(int startCanOpenSlotsCount, int addSlotsCount, int attemptsLeft,
                     std::vector<std::vector<RewardRef>> rewards);

  // One more attempt's slots; false when no attempt is left.
  bool AddSlots();
  // A random reward of the current attempt, taken out of it; none when the attempt is empty.
  RewardRef GetReward();
  // The rewards still in the current attempt.
  const std::vector<RewardRef>* CurrentRewards() const;
  const std::vector<std::vector<RewardRef>>& ChestRewards() const { return _chestRewards; }

  int CanOpenSlotsCount = 0;
  int AttemptsLeft = 0;

 private:
  int CurrentAttemptIndex() const { return _startAttempsCount - AttemptsLeft; }

  int _addSlotsCount = 0;
  int _startAttempsCount = 0;
  std::vector<std::vector<RewardRef>> _chestRewards;
};
