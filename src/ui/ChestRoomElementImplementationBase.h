#pragma once
// How a chest-room slot hands a currency reward over; the callback runs once it has.
#include <functional>

#include "platform/scene/Behaviour.h"
#include "resources/RewardSO.h"

class ChestRoomElementImplementationBase : public engine::Behaviour {
  ENGINE_TYPE(ChestRoomElementImplementationBase)

 public:
  virtual void GiveCurrency(Ardmoss::ResourcesFramework::RewardSO& reward, engine::Transform* from,
                            std::function<void()> onGiven) {
    (void)reward;
    (void)from;
    if (onGiven) onGiven();
  }
};
