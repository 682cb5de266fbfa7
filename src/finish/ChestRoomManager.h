#pragma once
// The chest room's rules at run time: whether the keys in hand open it, the rewards each
// attempt's face-down slots hold (one best reward hidden in a later attempt), opening slots
// and buying extra slots for a rewarded video. The popup shows what happens here.
#include <string>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "finish/ChestRoomChestData.h"
#include "finish/ChestRoomSettings.h"

class ChestRoomManager : public SingletonComponent<ChestRoomManager> {
  ENGINE_TYPE(ChestRoomManager)

 public:
  using RewardRef = ChestRoomSettings::RewardRef;
  static constexpr const char* AddSlotsPlacement = "chest_room_add_slots";

  void Reflect(engine::Visitor& v) override;

  // The keys balance pays for the room and the room has rewards to give.
  bool CanShowScreen() const;
  // Draws a new room and spends its keys.
  void OpenChestRoom();
  // Opens one slot (the reward is drawn, not the tapped slot's); nothing without slots left.
  void TryOpenSlot();
  // A rewarded video for more slots, once the current ones are used up.
  void TryAddSlots();
  void AddSlots();
  void FinishChestRoom();
  // Replaces reward with the next drawn one.
  void AddRewardToPlayer(RewardRef& reward);

  ChestRoomSettings* Settings() const { return _chestRoomSettings.Get(); }
  Ardmoss::ResourcesFramework::RewardSO* BestReward() const { return _bestReward.Get(); }
  const ChestRoomChestData& CurrentChestData() const { return _currentChestData; }
  bool IsOpened() const { return _isOpened; }

  Event<Ardmoss::ResourcesFramework::RewardSO*> OnOpenSlotEvent;
  Event<> OnBaseSlotsIsOver;
  Event<> OnAdditionalSlotsIsOver;
  Event<> OnAddSlotsEvent;

 protected:
  virtual void SpendChestRoomCurrency();
  // The rewarded video; the result comes back through onResult.
  virtual void ShowVideo(const std::string& placement, std::function<void(bool)> onResult);

 private:
  engine::Ref<ChestRoomSettings> _chestRoomSettings;
  RewardRef _bestReward;
  ChestRoomChestData _currentChestData;
  bool _isOpened = false;
};
