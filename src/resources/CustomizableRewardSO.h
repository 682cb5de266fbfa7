#pragma once
// A reward that pays DataForAdd into the resource handler H. A paid reward is a progress
// checkpoint: the game may be killed right after the coins land.
#include "core/ProgressCheckpoint.h"
#include "resources/RewardSO.h"

namespace Ardmoss::ResourcesFramework {

template <class H, class D>
class CustomizableRewardSO : public RewardSO {
 public:
  virtual H* Handler() const = 0;

  void Collect() override {
    H* handler = Handler();
    if (!handler) return;
    handler->AddResource(DataForAdd());
    ProgressCheckpoint::Instance()->Reach();
  }

 protected:
  virtual D DataForAdd() const = 0;
};

}  // namespace Ardmoss::ResourcesFramework
