#pragma once
// The ragdoll joint: a ball joint whose twist around `axis` stays within
// lowTwistLimit..highTwistLimit and whose swing stays within an elliptic cone: swing1Limit
// around `swingAxis`, swing2Limit around the axis normal to both (all in degrees, axes local
// to this object). Twist and swing are this body's rotation relative to the connected one.
#include "platform/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
  ENGINE_TYPE(CharacterJoint)

 public:
  void Reflect(Visitor& v) override;

  const Vector3& Axis() const { return _axis; }
  void SetAxis(const Vector3& axis);
  const Vector3& SwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vector3& axis);
  float LowTwistLimit() const { return _lowTwistLimit; }
  float HighTwistLimit() const { return _highTwistLimit; }
  // low above high is reported and the two are swapped; values are clamped to -180..180.
  void SetTwistLimits(float low, float high);
  float Swing1Limit() const { return _swing1Limit; }
  float Swing2Limit() const { return _swing2Limit; }
  // Clamped to 0..180.
  void SetSwingLimits(float swing1, float swing2);

 protected:
  void OnEnable() override;

 private:
  void Validate(bool axesTogether);
  Vector3 _axis{1, 0, 0};
  Vector3 _swingAxis{0, 1, 0};
  float _lowTwistLimit = -20.f;
  float _highTwistLimit = 70.f;
  float _swing1Limit = 40.f;
  float _swing2Limit = 40.f;
};

}  // namespace engine
