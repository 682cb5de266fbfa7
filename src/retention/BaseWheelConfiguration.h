#pragma once
// A prize wheel's layout and spin: the slices (element i describes slice i), the speed in
// degrees per frame at the start, the whole turns before the target, the deceleration curve
// over the spin's progress, and the rule that keeps big prizes apart.
#include <vector>

#include "platform/scene/ScriptableObject.h"
#include "platform/tween/AnimationCurve.h"

namespace MonetizationFramework::WheelOfFortune {

template <class T>
class BaseWheelConfiguration : public engine::ScriptableObject {
 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("slicesCount", slicesCount);
    v("sliceConfigurations", sliceConfigurations);
    v("rotationStartSpeed", rotationStartSpeed);
    v("timesToRotate", timesToRotate);
    v("curve", curve);
    v("useMinLoseStreakForExceptional", useMinLoseStreakForExceptional);
    v("minLoseStreak", minLoseStreak);
  }

  int slicesCount = 8;
  std::vector<T> sliceConfigurations;
  float rotationStartSpeed = 10.f;
  float timesToRotate = 3.f;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool useMinLoseStreakForExceptional = false;
  int minLoseStreak = 0;
};

}  // namespace MonetizationFramework::WheelOfFortune
