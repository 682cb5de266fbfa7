#pragma once
// A reward that pays DataForAdd into the resource handler H.
#include "resources/RewardSO.h"

namespace Ardmoss::ResourcesFramework {

template <class H, class D>
class CustomizableRewardSO : public RewardSO {
 public:
  virtual H* Handler() const = 0;

  void Collect() override {
    if (H* handler = Handler()) handler->AddResource(DataForAdd());
  }

 protected:
  virtual D DataForAdd() const = 0;
};

}  // namespace Ardmoss::ResourcesFramework
