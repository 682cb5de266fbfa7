#pragma once
// Options of one hiding of a screen.
#include <memory>

class ScreenBaseHideInfo {
 public:
  virtual ~ScreenBaseHideInfo() = default;

  // The hide that follows the creation of the instance.
  bool IsCreationHide = false;
  // Play the hide animation (unless the screen never animates its hide).
  bool ShouldHideWithAnimation = true;
  // Lift the UI blocker once this hide has been started.
  bool ShouldUnBlockUiOnHide = true;
};

using ScreenHideInfoPtr = std::shared_ptr<ScreenBaseHideInfo>;
