#pragma once
// One press-scaling move: the scale to reach, how long it takes and its ease curve.
#include "platform/math/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/AnimationCurve.h"

struct DynamicVectorInfo {
  float Duration = 0.1f;
  engine::Vector3 TargetVector{1.f, 1.f, 1.f};
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  void Reflect(engine::Visitor& v) {
    v("Duration", Duration);
    v("TargetVector", TargetVector);
    v("Curve", Curve);
  }
};
