#pragma once
// Timing state of one running tween: delay, loops, easing and callbacks. The typed part
// (what is read and written) lives in a subclass; game code works through engine::Tween.
#include "platform/scene/SubscriptionOwner.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <optional>

namespace engine {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops play backwards, back to the start value
  Incremental,  // every loop continues from where the previous one ended
};

class TweenCore {
 public:
  explicit TweenCore(float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Moves the tween on by `delta` seconds (already chosen scaled or unscaled by the caller).
  void Advance(double delta);
  // Ends the tween. With `complete` the target first jumps to its final value and
  // OnComplete runs; OnKill runs either way. Calls on an ended tween do nothing.
  void Kill(bool complete);

  void SetEase(Ease ease);
  void SetEase(const AnimationCurve& curve);
  void SetDelay(float seconds);
  void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
  void SetLoops(int loops, LoopType type);
  void SetRelative(bool relative);
  void From(bool relative);
  void SetOnComplete(std::function<void()> callback);
  void SetOnUpdate(std::function<void()> callback);
  void SetOnKill(std::function<void()> callback);
  // Ties the tween to a component: once it ends the tween stops without writing a value or
  // running a callback again.
  void SetOwner(SubscriptionOwner owner) { _owner = std::move(owner); }
  void Pause();
  void Play();

  bool IsActive() const { return _active && !_owner.Ended(); }
  bool IsPlaying() const { return IsActive() && _playing; }
  bool IsComplete() const { return _complete; }
  bool IgnoresTimeScale() const { return _ignoreTimeScale; }
  float Elapsed(bool includeLoops) const;
  float Duration(bool includeLoops) const;
  int Loops() const { return _loops; }
  long long CompletedLoops() const { return _completedLoops; }

  // Drops the callbacks and target accessors so handles captured in them cannot keep the
  // tween alive. Only the manager calls it, once the tween has ended and none of its
  // callbacks can still be on the stack.
  void Release();
  // True while any tween is inside user code (a callback, getter or setter).
  static bool InCallback();

 protected:
  // Reads the current value as the start and resolves the end (relative adds the start).
  virtual void CaptureStart(bool relative) = 0;
  // Turns the tween around: the current value becomes the end, the given value (or the
  // current plus it, when relative) the start, and the target jumps to the start.
  virtual void CaptureFrom(bool relative) = 0;
  // Writes the value of loop `loop` (0 unless incremental) at eased progress `eased`.
  virtual void ApplyValue(long long loop, float eased) = 0;
  virtual void ReleaseTarget() = 0;

 private:
  class CallbackScope;
  void Finish();
  void Die();
  // Its owner has ended: stop quietly, nothing of the owner may run any more.
  bool DropIfOwnerEnded();
  void ApplyAt(long long loop, double fraction);
  void Invoke(const std::function<void()>& callback);
  float EaseAt(float x) const;

  double _duration;
  double _delay = 0;
  double _delayElapsed = 0;
  double _elapsed = 0;  // inside the current loop
  long long _completedLoops = 0;
  int _loops = 1;  // -1: forever
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::Unset;
  std::optional<AnimationCurve> _curve;
  bool _ignoreTimeScale = false;
  bool _relative = false;
  bool _fromApplied = false;
  bool _delayDone = false;
  bool _started = false;
  bool _playing = true;
  bool _active = true;
  bool _ending = false;        // inside Finish(): further kills only cancel OnComplete
  bool _skipComplete = false;  // killed without completing while finishing
  bool _complete = false;
  std::function<void()> _onComplete;
  std::function<void()> _onUpdate;
  std::function<void()> _onKill;
  SubscriptionOwner _owner;
};

}  // namespace engine
