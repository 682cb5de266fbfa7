#pragma once
// An authored tween: how long, by how much, and with which easing curve (an empty curve
// eases linearly).
#include "platform/scene/Reflection.h"
#include "platform/tween/AnimationCurve.h"

struct TweenInfo {
  float Duration = 0.f;
  float Value = 0.f;
  engine::AnimationCurve Curve;

  void Reflect(engine::Visitor& v) {
    v("Duration", Duration);
    v("Value", Value);
    v("Curve", Curve);
  }
};
