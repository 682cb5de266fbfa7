#pragma once
// Coins won in the chest room fly from the slot into the counter; the balance grows when
// the flight ends.
#include "ui/ChestRoomElementImplementationBase.h"

class LocalChestRoomElementImplementation : public ChestRoomElementImplementationBase {
  ENGINE_TYPE(LocalChestRoomElementImplementation)

 public:
  void GiveCurrency(Ardmoss::ResourcesFramework::RewardSO& reward, engine::Transform* from,
                    std::function<void()> onGiven) override;
};
