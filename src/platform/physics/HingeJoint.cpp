/*
 * Keeps a hinge's axis and limits usable and tells the base joint what changed: a new axis remakes
 * the joint, new limits are applied in place. Angle reads the live Bullet constraint.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "platform/physics/PhysicsEntries.h"
#include "platform/runtime/Log.h"

namespace engine {

void HingeJoint::Reflect(Visitor& v) {
  Joint::Reflect(v);
  v("axis", _axis);
  v("useLimits", _useLimits);
  v("limits", _limits);
}

void HingeJoint::SetAxis(const Vector3& axis) {
  if (glm::length(axis) < 1e-6f) {
    // The previous axis stays in force here, while Validate has to fall back to x.
    Log::Warning("HingeJoint on " + Name() + ": a zero axis is ignored");
    return;
  }
  _axis = axis;
  FrameChanged();
}

void HingeJoint::SetUseLimits(bool use) {
  _useLimits = use;
  LimitsChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  _limits = limits;
  Validate();
  LimitsChanged();
}

void HingeJoint::OnEnable() {
  Validate();
  Joint::OnEnable();
}

void HingeJoint::Validate() {
  if (glm::length(_axis) < 1e-6f) {
    Log::Warning("HingeJoint on " + Name() + ": zero axis; using x");
    _axis = {1, 0, 0};
  }
  // Swapping comes before clamping, which keeps the order: min 200 and max -200 become -200 and
  // 200, then -180 and 180.
  if (_limits.min > _limits.max) {
    Log::Warning("HingeJoint on " + Name() + ": limits min " + std::to_string(_limits.min) + " above max " +
                 std::to_string(_limits.max) + "; swapped");
    std::swap(_limits.min, _limits.max);
  }
  _limits.min = math::Clamp(_limits.min, -180.f, 180.f);
  _limits.max = math::Clamp(_limits.max, -180.f, 180.f);
}

float HingeJoint::Angle() const {
  physics_detail::JointEntry* entry = Entry();
  // A waiting joint has no constraint to read.
  if (!entry || !entry->constraint) return 0;
  auto* hinge = static_cast<btHingeConstraint*>(entry->constraint);
  return hinge->getHingeAngle() * math::Rad2Deg;
}

}  // namespace engine
