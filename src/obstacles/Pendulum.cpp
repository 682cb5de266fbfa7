/*
 * Swings its own transform in two phases, driven by FixedUpdate. Start takes both ends from the
 * rest pose and launches the delay routine, which sets _work; a homing turn then runs to _qEnd,
 * and once there _working hands over to a sine.
 */
#include "obstacles/Pendulum.h"

#include <cmath>

#include "obstacles/ObstacleLog.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"

namespace {
// How close (degrees) the homing swing must come to the end before the periodic swing takes over.
constexpr float HomedAngle = 0.1f;
constexpr float HalfPi = 1.5707963267948966f;
}  // namespace

void Pendulum::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_angle", _angle);
  v("_speed", _speed);
  v("_startDelay", _startDelay);
}

void Pendulum::Awake() {
  if (!std::isfinite(_speed) || _speed <= 0.f) {
    ObstacleLog::Warning(*this, "speed " + std::to_string(_speed) + " is not usable; it swings at 1.5");
    _speed = 1.5f;
  }
  if (!std::isfinite(_angle)) _angle = 90.f;
  if (!std::isfinite(_startDelay) || _startDelay < 0.f) _startDelay = 0.f;
}

engine::Quaternion Pendulum::PendulumRotation(const engine::Transform& swinging, float angle) {
  engine::Vector3 euler = swinging.LocalEulerAngles();
  float z = euler.z + angle;
  // One fold is enough for the usual angles: 350 + 90 = 440 becomes 80.
  if (z > 180.f) z -= 360.f;
  else if (z < -180.f) z += 360.f;
  return engine::math::Euler(euler.x, euler.y, z);
}

void Pendulum::Start() {
  _qStart = PendulumRotation(_angle);
  _qEnd = PendulumRotation(-_angle);
  _startRoutine = StartCoroutine(StartRoutine());
}

engine::Routine Pendulum::StartRoutine() {
  if (_startDelay > 0.f) co_await engine::WaitForSeconds{_startDelay};
  _work = true;
}

void Pendulum::FixedUpdate() {
  if (!_work) return;
  engine::Transform* t = transform();
  if (!_working) {
    // Here _speed is the largest turn per fixed step, while in the sine below it is the rate in
    // radians per second.
    const engine::Quaternion next = engine::math::RotateTowards(t->LocalRotation(), _qEnd, _speed);
    t->SetLocalRotation(next);
    if (engine::math::Angle(next, _qEnd) <= HomedAngle) _working = true;
    return;
  }
  _startTime += engine::Time::DeltaTime();
  // At time 0 the sine of a quarter turn is 1, so s is 1 and the swing begins at _qEnd, where
  // homing stopped. At speed 1.5 a full cycle takes about 4.19 s.
  const float s = (std::sin(_startTime * _speed + HalfPi) + 1.f) * 0.5f;
  t->SetLocalRotation(glm::normalize(_qStart * (1.f - s) + _qEnd * s));
}
