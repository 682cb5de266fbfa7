#pragma once
// The rules of the chest room: what its slots may hold, what entering costs, how many slots
// each attempt opens and from which attempt on the prize may hide.
#include <string>
#include <vector>

#include "finish/ChestRoomRewardsReturnData.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "resources/RewardSO.h"

class ChestRoomSettings : public engine::ScriptableObject {
  ENGINE_TYPE(ChestRoomSettings)

 public:
  using RewardRef = engine::Ref<Ardmoss::ResourcesFramework::RewardSO>;

  void Reflect(engine::Visitor& v) override;
  void OnLoaded() override;

  // A new list of count rewards in data.rewards; with shouldGetBest the first of them is the
  // best reward, also kept in data.bestReward.
  void GetRewards(ChestRoomRewardsReturnData& data, bool shouldGetBest, int count) const;
  // A collectable first-priority reward, else any of the fallback list; none when both are empty.
  RewardRef GetBestReward() const;
  // A random ordinary reward (repeats allowed); none when there are none.
  RewardRef GetBaseReward() const;

  std::vector<RewardRef> BaseRewards;
  std::vector<RewardRef> FirstPriorityBestRewards;
  std::vector<RewardRef> InfinityCollectionBestRewards;
  bool ShouldSpendAllCurrency = true;
  int CurrencyForOpenRoom = 3;
  int StartOpenSlotsCount = 3;
  int OpenSlotsCountPerAttempt = 3;
  int UnlockAttempts = 2;
  int BestRewardAttemptIndexMin = 2;
  std::string ClosedElementSprite;
  bool ShouldControlBanner = false;
  bool ShouldUseNewSkin = true;
};
