/*
 * Swings a root between two ends with a rest at each. Start poses the root at the first end and
 * waits out the delay in a coroutine; GoToNext then runs one tween, whose completion books the
 * next GoToNext with the delay manager. At a given moment the cycle is therefore held by the start
 * routine, the tween or the booked call, and Stop has to cancel all three.
 */
#include "obstacles/PendulumWithDelayed.h"

#include <cmath>

#include "core/DelayManager.h"
#include "obstacles/HazardUtils.h"
#include "obstacles/ObstacleLog.h"
#include "obstacles/Pendulum.h"

void PendulumWithDelayed::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_angle", _angle);
  v("_speed", _speed);
  v("_ease", _ease);
  v("_delay", _delay);
  v("_root", _root);
}

// The fallback is decided at each call, so callers get the component's own transform whenever
// _root is empty.
engine::Transform* PendulumWithDelayed::Root() const {
  if (engine::Transform* root = _root.Get()) return root;
  return transform();
}

void PendulumWithDelayed::Awake() {
  if (!std::isfinite(_speed) || _speed <= 0.f) {
    ObstacleLog::Warning(*this, "speed " + std::to_string(_speed) + " is not usable; one swing takes 1 s");
    _speed = 1.f;
  }
  if (!std::isfinite(_delay) || _delay < 0.f) _delay = 0.f;
  if (!std::isfinite(_angle)) _angle = 90.f;
  if (!_root) ObstacleLog::Warning(*this, "has no _root; it swings its own object");
  _resolvedEase = HazardUtils::EaseByName(*this, _ease, "_ease");
}

engine::Quaternion PendulumWithDelayed::PendulumRotation(float angle) const {
  return Pendulum::PendulumRotation(*Root(), angle);
}

void PendulumWithDelayed::Start() {
  _level.Listen(*this, [this] { CurrentLevelOnOnLevelDisposed(); });
  // The rest angle and both ends are read from the current pose, so this must come before
  // SetLocalRotation turns the root to the first end.
  _restZ = Root()->LocalEulerAngles().z;
  _qStart = PendulumRotation(_angle);
  _qEnd = PendulumRotation(-_angle);
  Root()->SetLocalRotation(_qStart);
  _startRoutine = StartCoroutine(StartRoutine());
}

engine::Routine PendulumWithDelayed::StartRoutine() {
  if (_delay > 0.f) co_await engine::WaitForSeconds{_delay};
  GoToNext();
}

void PendulumWithDelayed::GoToNext() {
  // _isLeft starts false, so the first swing goes from _angle to -_angle, which matches the pose
  // set in Start. The flag flips when a swing begins, not when it ends.
  const bool wasLeft = _isLeft;
  _isLeft = !_isLeft;
  // Turned about z through the hanging pose, never the short way over the top.
  const engine::Vector3 euler = engine::math::EulerAngles(wasLeft ? _qEnd : _qStart);
  const float from = wasLeft ? -_angle : _angle;
  const float to = wasLeft ? _angle : -_angle;
  const float restZ = _restZ;
  engine::Ref<engine::Transform> root(Root());
  _currentTweenet.Kill(false);
  // The tween drives a plain number from 0 to 1 and the angle is worked out from it. With an angle
  // of 90 and a rest z of 10, z runs from 100 through 10 at the middle to -80.
  _currentTweenet = engine::Tween::Virtual(0.f, 1.f, 1.f / _speed,
                                           [root, euler, from, to, restZ](float t) {
                                             if (root)
                                               root->SetLocalRotation(engine::math::Euler(
                                                   euler.x, euler.y, restZ + engine::math::LerpUnclamped(from, to, t)));
                                           })
                        .SetEase(_resolvedEase)
                        .OnComplete([this] {
                          // The rest is counted from the end of the swing. The handle is kept so
                          // that Stop can cancel the booked call, which captures this component.
                          if (DelayManager* delays = DelayManager::Instance())
                            _delayed = delays->ExecuteInTime(this, _delay, [this] { GoToNext(); });
                        });
}

void PendulumWithDelayed::Stop() {
  _currentTweenet.Kill(false);
  if (_delayed)
    if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_delayed);
  // Clearing the handle keeps a second Stop, on destruction after level disposal, from cancelling
  // the same call again.
  _delayed = engine::RoutineHandle();
  if (_startRoutine) StopCoroutine(_startRoutine);
}

void PendulumWithDelayed::CurrentLevelOnOnLevelDisposed() {
  _level.Reset();
  Stop();
}

void PendulumWithDelayed::OnDestroy() {
  Stop();
  Behaviour::OnDestroy();
}
