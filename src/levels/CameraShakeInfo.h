#pragma once
// One camera shake: how long, how far the camera is thrown each frame, how quickly that
// distance fades, and whether slow motion slows the shake down.
#include "platform/scene/Reflection.h"

struct CameraShakeInfo {
  float Duration = 0.f;
  // Radius of the random displacement added each frame.
  float Amount = 0.f;
  // Amount lost per second.
  float DecreaseFactor = 0.f;
  bool IsUnscale = false;

  static CameraShakeInfo Default() { return {0.2f, 0.1f, 0.f, false}; }

  void Reflect(engine::Visitor& v) {
    v("Duration", Duration);
    v("Amount", Amount);
    v("DecreaseFactor", DecreaseFactor);
    v("IsUnscale", IsUnscale);
  }
};
