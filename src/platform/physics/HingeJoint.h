#pragma once
// Lets the body turn around one axis (local to this object) relative to the connected body.
// The angle is this body's rotation relative to the connected one, 0 at the rest pose, in
// degrees; with useLimits it stays within limits (each in -180..180).
#include "platform/physics/Joint.h"
#include "platform/physics/JointLimits.h"

namespace engine {

class HingeJoint final : public Joint {
  ENGINE_TYPE(HingeJoint)

 public:
  void Reflect(Visitor& v) override;

  const Vector3& Axis() const { return _axis; }
  // A zero axis is reported and ignored.
  void SetAxis(const Vector3& axis);
  bool UseLimits() const { return _useLimits; }
  void SetUseLimits(bool use);
  const JointLimits& Limits() const { return _limits; }
  // min above max is reported and the two are swapped; values are clamped to -180..180.
  void SetLimits(const JointLimits& limits);

  // Current angle in degrees; 0 while the joint is not in the simulation.
  float Angle() const;

 protected:
  void OnEnable() override;

 private:
  void Validate();
  Vector3 _axis{1, 0, 0};
  bool _useLimits = false;
  JointLimits _limits;
};

}  // namespace engine
