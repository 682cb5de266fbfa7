/*
 * Drives the punch rhythm as a chain of delayed callbacks: TryPunch waits out the rest, turns the
 * punch on, waits out the punch time, turns it off and calls itself again. _delayed holds the one
 * callback that is pending, so Stop breaks the chain at either stage.
 */
#include "obstacles/BoxingGlove.h"

#include <cmath>

#include "core/DelayManager.h"
#include "obstacles/ObstacleLog.h"

void BoxingGlove::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_animator", _animator);
  v("_delayBetweenPunches", _delayBetweenPunches);
  v("_punchDuration", _punchDuration);
}

void BoxingGlove::Awake() {
  if (!_animator) ObstacleLog::Warning(*this, "has no _animator; it never punches");
  // Zero passes here, since one of the two times may be zero; only both together are refused
  // below.
  if (!std::isfinite(_delayBetweenPunches) || _delayBetweenPunches < 0.f) _delayBetweenPunches = 1.f;
  if (!std::isfinite(_punchDuration) || _punchDuration < 0.f) _punchDuration = 0.5f;
  // A rhythm of two zero delays would punch every frame without ever resting.
  if (_delayBetweenPunches + _punchDuration <= 0.f) {
    ObstacleLog::Warning(*this, "punch rhythm has no length; it rests 1 s between punches");
    _delayBetweenPunches = 1.f;
  }
}

void BoxingGlove::Start() {
  _level.Listen(*this, [this] { CurrentLevelOnOnLevelDisposed(); });
  TryPunch();
}

void BoxingGlove::SetPunch(bool isPunching) {
  _isPunching = isPunching;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(PunchParameterName, isPunching);
}

void BoxingGlove::TryPunch() {
  // Cancels a pending step first, so calling this again restarts the rhythm instead of running two
  // side by side. With the defaults, 1 s and 0.5 s, punches start about 1 s, 2.5 s and 4 s after
  // Start.
  Stop();
  DelayManager* delays = DelayManager::Instance();
  if (!delays) return;
  _delayed = delays->ExecuteInTime(this, _delayBetweenPunches, [this] {
    Stop();
    SetPunch(true);
    if (DelayManager* later = DelayManager::Instance())
      _delayed = later->ExecuteInTime(this, _punchDuration, [this] {
        SetPunch(false);
        TryPunch();
      });
  });
}

void BoxingGlove::Stop() {
  if (_delayed)
    if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_delayed);
  _delayed = engine::RoutineHandle();
}

void BoxingGlove::CurrentLevelOnOnLevelDisposed() {
  _level.Reset();
  Stop();
}

// The pending callback captures this component, so it is cancelled before the component goes.
void BoxingGlove::OnDestroy() {
  Stop();
  Behaviour::OnDestroy();
}
