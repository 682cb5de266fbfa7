#pragma once
// Keeps a body from getting faster than authored limits (debris and ragdolls thrown by
// explosions): every physics step each entry clamps the length of the body's velocity or
// angular velocity to its maximum.
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Reflection.h"

class RigidbodyClamper : public engine::Behaviour {
  ENGINE_TYPE(RigidbodyClamper)

 public:
  enum class ClampType : int { None = 0, Velocity = 1, AngularVelocity = 2 };

  struct ClampInfo {
    ClampType Type = ClampType::None;
    float MaxValue = 0.f;  // units per second, radians per second for angular velocity

    void Reflect(engine::Visitor& v) {
      v("Type", Type);
      v("MaxValue", MaxValue);
    }
  };

  void Reflect(engine::Visitor& v) override;

  const std::vector<ClampInfo>& ClampInfos() const { return _clampInfos; }
  engine::Rigidbody* Body() const { return _rigidbody.Get(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  std::vector<ClampInfo> _clampInfos;
  engine::Ref<engine::Rigidbody> _rigidbody;
};

ENGINE_ENUM_NAMES(RigidbodyClamper::ClampType, {"None", RigidbodyClamper::ClampType::None},
                  {"Velocity", RigidbodyClamper::ClampType::Velocity},
                  {"AngularVelocity", RigidbodyClamper::ClampType::AngularVelocity})
