/*
 * Holds the axes and angle limits of a joint that twists about one axis and swings about others,
 * and keeps them usable. Setters store their values, run Validate() and then report either a frame
 * or a limits change. The check of the two axes against each other is left out where only one of
 * them may be up to date.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {

void CharacterJoint::Reflect(Visitor& v) {
  Joint::Reflect(v);
  v("axis", _axis);
  v("swingAxis", _swingAxis);
  v("lowTwistLimit", _lowTwistLimit);
  v("highTwistLimit", _highTwistLimit);
  v("swing1Limit", _swing1Limit);
  v("swing2Limit", _swing2Limit);
}

void CharacterJoint::SetAxis(const Vector3& axis) {
  _axis = axis;
  // The swing axis may be set next; the pair is checked when the joint is made.
  Validate(false);
  FrameChanged();
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  _swingAxis = axis;
  Validate(true);
  FrameChanged();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  _lowTwistLimit = low;
  _highTwistLimit = high;
  Validate(false);
  LimitsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  _swing1Limit = swing1;
  _swing2Limit = swing2;
  Validate(false);
  LimitsChanged();
}

void CharacterJoint::OnEnable() {
  // Loaded fields have not passed through the setters, so the full check runs before the base
  // class enables the joint.
  Validate(true);
  Joint::OnEnable();
}

void CharacterJoint::Validate(bool axesTogether) {
  if (glm::length(_axis) < 1e-6f) {
    Log::Warning("CharacterJoint on " + Name() + ": zero twist axis; using x");
    _axis = {1, 0, 0};
  }
  Vector3 twist = glm::normalize(_axis);
  // With a unit twist axis, the cross product's length is the swing axis's length times the sine
  // of their angle, so one test catches both zero and parallel axes.
  if (axesTogether && glm::length(glm::cross(twist, _swingAxis)) < 1e-4f) {
    // Any axis across the twist axis will do.
    Vector3 other = std::fabs(twist.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    Log::Warning("CharacterJoint on " + Name() + ": swing axis is zero or along the twist axis; using " +
                 math::ToString(other));
    _swingAxis = other;
  }
  if (_lowTwistLimit > _highTwistLimit) {
    Log::Warning("CharacterJoint on " + Name() + ": low twist limit " + std::to_string(_lowTwistLimit) +
                 " above high " + std::to_string(_highTwistLimit) + "; swapped");
    // Swapped before clamping: low 200 and high -200 become -200 and 200, then -180 and 180.
    std::swap(_lowTwistLimit, _highTwistLimit);
  }
  _lowTwistLimit = math::Clamp(_lowTwistLimit, -180.f, 180.f);
  _highTwistLimit = math::Clamp(_highTwistLimit, -180.f, 180.f);
  _swing1Limit = math::Clamp(_swing1Limit, 0.f, 180.f);
  _swing2Limit = math::Clamp(_swing2Limit, 0.f, 180.f);
}

}  // namespace engine
