#pragma once
// The random unlock's search: how many tiles flash, and how the flashes slow down.
#include "platform/scene/Reflection.h"

struct SearchRandomButtonInfo {
  int SearchesCount = 8;
  float TimeBetweenSwitch = 0.1f;
  float IncreaseTimeDelta = 0.03f;

  void Reflect(engine::Visitor& v) {
    v("SearchesCount", SearchesCount);
    v("TimeBetweenSwitch", TimeBetweenSwitch);
    v("IncreaseTimeDelta", IncreaseTimeDelta);
  }
};
