#pragma once
// One slice of a prize wheel, set up once when the wheel is built.
#include "platform/scene/Behaviour.h"

namespace MonetizationFramework::WheelOfFortune {

template <class T>
class BaseWheelSlice : public engine::Behaviour {
 public:
  virtual void Initialize(const T& config, int wheelIndex) = 0;
};

}  // namespace MonetizationFramework::WheelOfFortune
