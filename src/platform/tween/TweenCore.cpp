/*
 * Takes one tween through its delay, its loops and its end. Time enters through Advance, which
 * writes the value for the current moment or hands over to Finish; Finish writes the final value
 * and passes on to Die. Getters, setters and callbacks may call back into the same tween, so state
 * flags are set before such code runs and checked again afterwards. An owner that has ended stops
 * the tween without a callback.
 */
#include "platform/tween/TweenCore.h"

#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// Frame deltas arrive as floats, so sixty steps of 1/60 may sum to a hair under one
// second; a relative slack of a millionth lets such a tween end on the frame it should.
constexpr double kTimeSlack = 1e-6;
// Caps how many loops one step may skip, so a stall on an endless tween stays bounded.
constexpr double kMaxLoopsPerStep = 1e15;

// A count shared by all tweens rather than a flag, because callbacks nest: one that completes
// another tween opens a second scope, and closing that must not end the outer one.
int& CallbackDepth() {
  static int depth = 0;
  return depth;
}

}  // namespace

class TweenCore::CallbackScope {
 public:
  CallbackScope() { ++CallbackDepth(); }
  ~CallbackScope() { --CallbackDepth(); }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
};

bool TweenCore::InCallback() { return CallbackDepth() > 0; }

TweenCore::TweenCore(float duration) : _duration(duration) {
  // Written as a negation so that NaN, which fails every comparison, is caught along with negative
  // values.
  if (!(duration >= 0.f)) {
    Log::Warning("tween: duration " + std::to_string(duration) + " is not valid, using 0");
    _duration = 0;
  }
}

void TweenCore::Advance(double delta) {
  if (!_active || !_playing || _ending) return;
  if (DropIfOwnerEnded()) return;
  if (!_delayDone) {
    _delayElapsed += delta;
    if (_delayElapsed + _delay * kTimeSlack < _delay) return;
    // Time left over after the delay goes into the tween: with a delay of 0.5 and 0.6 elapsed, it
    // already moves by 0.1 in this step.
    delta = std::max(0.0, _delayElapsed - _delay);
    _delayElapsed = _delay;
    _delayDone = true;
  }
  if (!_started) {
    _started = true;
    if (!_fromApplied) {
      CallbackScope scope;
      CaptureStart(_relative);
    }
    if (!_active) return;
  }
  // A zero duration must not reach the divisions below, and SetLoops may have lowered the count to
  // what has already been played.
  if (_duration <= 0 || (_loops >= 0 && _completedLoops >= _loops)) {
    Finish();
    return;
  }

  _elapsed += delta;
  double slack = _duration * kTimeSlack;
  if (_elapsed + slack >= _duration) {
    double whole = std::floor((_elapsed + slack) / _duration);
    // Loops still to come after the current one. With duration 1 and 3 loops, 2.5 seconds give
    // whole 2, which is not above 2, so the third loop stands at 0.5; 3 seconds give 3 and finish.
    double loopsLeft = _loops < 0 ? std::numeric_limits<double>::infinity()
                                  : static_cast<double>(_loops - 1 - _completedLoops);
    if (whole > loopsLeft) {
      Finish();
      return;
    }
    whole = std::min(whole, kMaxLoopsPerStep);
    _completedLoops += static_cast<long long>(whole);
    _elapsed -= whole * _duration;
    // The slack can count a loop a hair early and leave a tiny negative rest.
    if (_elapsed < 0) _elapsed = 0;
    // When the cap cut whole down, more than one loop may remain, so the rest is folded into a
    // single one.
    if (_elapsed >= _duration) _elapsed = std::fmod(_elapsed, _duration);
  }
  ApplyAt(_completedLoops, _elapsed / _duration);
  if (!_active) return;
  Invoke(_onUpdate);
}

void TweenCore::Kill(bool complete) {
  if (!_active) return;
  if (DropIfOwnerEnded()) return;
  if (_ending) {
    // Already finishing: a plain kill from a callback still cancels OnComplete.
    if (!complete) _skipComplete = true;
    return;
  }
  if (complete)
    Finish();
  else
    Die();
}

void TweenCore::Finish() {
  // Set before any user code, so that a nested Advance or Kill returns at once instead of
  // finishing twice.
  _ending = true;
  if (!_started) {
    _started = true;
    _delayDone = true;
    if (!_fromApplied) {
      CallbackScope scope;
      CaptureStart(_relative);
    }
  }
  // An endless tween completes at the end of the loop it is in.
  long long last = _loops < 0 ? _completedLoops : std::max<long long>(_loops - 1, 0);
  _completedLoops = last + 1;
  _elapsed = 0;
  // A yoyo with 2 loops ends on loop 1, which is odd, so fraction 1 is mirrored to 0, the
  // beginning of the ease.
  ApplyAt(last, 1.0);
  Invoke(_onUpdate);
  if (!_skipComplete) {
    _complete = true;
    Invoke(_onComplete);
  }
  Die();
}

bool TweenCore::DropIfOwnerEnded() {
  if (!_owner.Ended()) return false;
  _active = false;
  _playing = false;
  return true;
}

// Clears the flags first, so a Kill from inside OnKill does nothing and the callback runs once.
void TweenCore::Die() {
  _active = false;
  _playing = false;
  Invoke(_onKill);
}

void TweenCore::ApplyAt(long long loop, double fraction) {
  double x = std::clamp(fraction, 0.0, 1.0);
  // Mirrored before easing, so an odd loop retraces the same curve: fraction 0.25 is eased as
  // 0.75.
  if (_loopType == LoopType::Yoyo && loop % 2 == 1) x = 1.0 - x;
  float eased = EaseAt(static_cast<float>(x));
  if (_owner.Ended()) return;
  CallbackScope scope;
  ApplyValue(_loopType == LoopType::Incremental ? loop : 0, eased);
}

float TweenCore::EaseAt(float x) const { return _curve ? _curve->Evaluate(x) : EaseValue(_ease, x); }

void TweenCore::Invoke(const std::function<void()>& callback) {
  if (!callback || _owner.Ended()) return;
  CallbackScope scope;
  callback();
}

void TweenCore::SetEase(Ease ease) {
  _ease = ease;
  // EaseAt prefers a curve, so an earlier one has to go for this ease to count.
  _curve.reset();
}

void TweenCore::SetEase(const AnimationCurve& curve) {
  if (curve.keys.empty()) Log::Warning("tween: ease curve has no keys, the tween will hold its start value");
  _curve = curve;
}

void TweenCore::SetDelay(float seconds) {
  if (_started) {
    Log::Warning("tween: delay set after the tween started, ignored");
    return;
  }
  if (!(seconds >= 0.f) || std::isinf(seconds)) {
    Log::Warning("tween: delay " + std::to_string(seconds) + " is not valid, using 0");
    seconds = 0.f;
  }
  _delay = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
  if (loops == 0 || loops < -1) {
    Log::Warning("tween: loop count " + std::to_string(loops) + " is not valid (use -1 for endless), using 1");
    loops = 1;
  }
  if (loops < 0 && _duration <= 0) {
    Log::Warning("tween: endless loops on a tween of duration 0, it completes on its first update");
  }
  _loops = loops;
  _loopType = type;
}

void TweenCore::SetRelative(bool relative) {
  if (_started || _fromApplied) {
    Log::Warning("tween: SetRelative after the tween started or after From(), ignored");
    return;
  }
  _relative = relative;
}

void TweenCore::From(bool relative) {
  if (!_active) return;
  if (_started || _fromApplied) {
    Log::Warning("tween: From() after the tween started or a second time, ignored");
    return;
  }
  // From here on Advance skips CaptureStart, which would capture the start and end anew.
  _fromApplied = true;
  CallbackScope scope;
  CaptureFrom(relative);
}

void TweenCore::SetOnComplete(std::function<void()> callback) {
  if (_active) _onComplete = std::move(callback);
}
void TweenCore::SetOnUpdate(std::function<void()> callback) {
  if (_active) _onUpdate = std::move(callback);
}
void TweenCore::SetOnKill(std::function<void()> callback) {
  if (_active) _onKill = std::move(callback);
}

// Advance returns before it counts the delay, so a pause freezes that too. Kill ignores the flag,
// so a paused tween can still be completed.
void TweenCore::Pause() { _playing = false; }
void TweenCore::Play() {
  if (_active) _playing = true;
}

float TweenCore::Elapsed(bool includeLoops) const {
  // Finish leaves _elapsed at 0, so a completed tween reports its full loop length instead.
  if (!includeLoops) return static_cast<float>(_complete ? _duration : _elapsed);
  return static_cast<float>(static_cast<double>(_completedLoops) * _duration + _elapsed);
}

float TweenCore::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(_duration);
  if (_loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(_duration * _loops);
}

void TweenCore::Release() {
  _onComplete = nullptr;
  _onUpdate = nullptr;
  _onKill = nullptr;
  ReleaseTarget();
}

}  // namespace engine
