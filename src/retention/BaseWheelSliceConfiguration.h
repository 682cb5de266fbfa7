#pragma once
// What every slice of a prize wheel knows: whether it holds a big prize.
#include "platform/scene/Reflection.h"

namespace MonetizationFramework::WheelOfFortune {

struct BaseWheelSliceConfiguration {
  bool exceptionalReward = false;

  void Reflect(engine::Visitor& v) { v("exceptionalReward", exceptionalReward); }
};

}  // namespace MonetizationFramework::WheelOfFortune
