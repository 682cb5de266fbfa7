#pragma once
// The power meter's show info: who hears the chosen power (0..1) when the player shoots.
#include <functional>

#include "ui/ScreenBaseShowInfo.h"

class CannonTargetingScreenShowInfo : public ScreenBaseShowInfo {
 public:
  std::function<void(float)> CompleteCallback;
};
