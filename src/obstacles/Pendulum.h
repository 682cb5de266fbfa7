#pragma once
// A pendulum that hangs still until its start delay has passed, swings out to one end, and
// then swings between its two ends for ever (a sine in time). Its blade is a death zone;
// the pendulum itself only moves.
#include "platform/math/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class Pendulum : public engine::Behaviour {
  ENGINE_TYPE(Pendulum)

 public:
  void Reflect(engine::Visitor& v) override;

  // The own rotation turned by `angle` degrees about z, z folded into [-180, 180].
  engine::Quaternion PendulumRotation(float angle) const { return PendulumRotation(*transform(), angle); }
  // The same for any swinging transform (the delayed pendulum's root).
  static engine::Quaternion PendulumRotation(const engine::Transform& swinging, float angle);

  bool IsWorking() const { return _working; }
  bool IsSwingAllowed() const { return _work; }
  const engine::Quaternion& QStart() const { return _qStart; }
  const engine::Quaternion& QEnd() const { return _qEnd; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine StartRoutine();

  float _angle = 90.f;
  float _speed = 1.5f;
  float _startDelay = 0.f;

  engine::Quaternion _qStart{1, 0, 0, 0};
  engine::Quaternion _qEnd{1, 0, 0, 0};
  float _startTime = 0.f;
  bool _work = false;
  bool _working = false;
  engine::RoutineHandle _startRoutine;
};
