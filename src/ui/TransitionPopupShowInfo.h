#pragma once
// What runs once the transition has covered the screen.
#include <functional>

#include "ui/ScreenBaseShowInfo.h"

class TransitionPopupShowInfo : public ScreenBaseShowInfo {
 public:
  std::function<void()> ShowCallback;
};
