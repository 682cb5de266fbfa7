#pragma once
// A time-scale change: the scale to reach and how many real seconds the switch takes.
#include "platform/scene/Reflection.h"

struct TimeChangeInfo {
  float TimeScale = 1.f;
  float SwitchDuration = 0.f;

  void Reflect(engine::Visitor& v) {
    v("TimeScale", TimeScale);
    v("SwitchDuration", SwitchDuration);
  }

  static TimeChangeInfo DefaultForce();
  static TimeChangeInfo Default();
  static TimeChangeInfo DefaultSlowMo();
  static TimeChangeInfo DefaultSlowMoForce();
};
