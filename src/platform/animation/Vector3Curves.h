#pragma once
// Three float curves, one per axis, for a bone's position, Euler rotation or scale. An axis
// without keys is not animated: sampling keeps the fallback's value for it.
#include <algorithm>

#include "platform/math/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/AnimationCurve.h"

namespace engine {

struct Vector3Curves {
  AnimationCurve x, y, z;

  void Reflect(Visitor& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }

  AnimationCurve& Axis(int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
  const AnimationCurve& Axis(int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
  bool Animated() const { return !x.keys.empty() || !y.keys.empty() || !z.keys.empty(); }

  Vector3 Sample(float t, const Vector3& fallback) const {
    Vector3 out = fallback;
    for (int i = 0; i < 3; ++i)
      if (!Axis(i).keys.empty()) out[i] = Axis(i).Evaluate(t);
    return out;
  }

  float LastKeyTime() const {
    float last = 0;
    for (int i = 0; i < 3; ++i)
      if (!Axis(i).keys.empty()) last = std::max(last, Axis(i).keys.back().time);
    return last;
  }
};

}  // namespace engine
