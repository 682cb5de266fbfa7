#pragma once
// How the game screen is shown: IsFirstShow when the menu of a freshly built level brings it.
#include "ui/ScreenBaseShowInfo.h"

class GameScreeenShowInfo : public ScreenBaseShowInfo {
 public:
  bool IsFirstShow = false;
};
