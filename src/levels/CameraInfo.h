#pragma once
// One named camera setting: where the camera sits relative to its target, how it is turned,
// how fast it follows, and how the switch into this setting is eased.
#include <string>

#include "levels/CameraCustomSwitchSettings.h"
#include "platform/math/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/AnimationCurve.h"
#include "utils/VectorAxis.h"

struct CameraInfo {
  std::string Type;
  engine::Vector3 PositionOffset{0, 0, 0};
  // Euler degrees.
  engine::Vector3 Angle{0, 0, 0};
  float FollowSpeed = 0.f;
  float LookSpeed = 0.f;
  float switchDuration = 0.f;
  // Components of the offset the switch takes over.
  VectorAxis SwitchAxis = VectorAxis::All;
  CameraCustomSwitchSettings SwitchSettings;
  engine::AnimationCurve SwitchPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve SwitchRotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool UseUnscaledSwitch = false;
  float SmoothSpeedsChangeDurationAfterSwitch = 0.f;
  engine::AnimationCurve SmoothSpeedsChangeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // World pose (true) or pose local to the rig's parent (false).
  bool useGlobal = true;
  bool IsUnscaleFollowTime = true;
  bool IsUnscaleLookTime = true;
  bool IsOrtographic = false;

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("PositionOffset", PositionOffset);
    v("Angle", Angle);
    v("FollowSpeed", FollowSpeed);
    v("LookSpeed", LookSpeed);
    v("switchDuration", switchDuration);
    v("SwitchAxis", SwitchAxis);
    v("SwitchSettings", SwitchSettings);
    v("SwitchPositionCurve", SwitchPositionCurve);
    v("SwitchRotationCurve", SwitchRotationCurve);
    v("UseUnscaledSwitch", UseUnscaledSwitch);
    v("SmoothSpeedsChangeDurationAfterSwitch", SmoothSpeedsChangeDurationAfterSwitch);
    v("SmoothSpeedsChangeCurve", SmoothSpeedsChangeCurve);
    v("useGlobal", useGlobal);
    v("IsUnscaleFollowTime", IsUnscaleFollowTime);
    v("IsUnscaleLookTime", IsUnscaleLookTime);
    v("IsOrtographic", IsOrtographic);
  }
};
