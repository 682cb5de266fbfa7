#pragma once
// Options of one showing of a screen. Screens that need more data take a derived info;
// infos are shared, so a caller may keep the one it passed.
#include <memory>

class ScreenBaseShowInfo {
 public:
  virtual ~ScreenBaseShowInfo() = default;

  // Play the screen's show animation.
  bool ShouldShowWithAnimation = true;
};

using ScreenShowInfoPtr = std::shared_ptr<ScreenBaseShowInfo>;
