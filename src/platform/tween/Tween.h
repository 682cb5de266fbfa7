#pragma once
// Handle to a value tween driven by the frame loop (TweenManager::Update). Handles are
// cheap to copy and safe to keep after the tween ended: IsActive() turns false and every
// setter becomes a no-op. A default-constructed handle refers to no tween.
//
//   Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.f, 0.3f)
//       .SetEase(Ease::OutCubic).SetDelay(0.1f).OnComplete([&] { ShowButtons(); });
//
// The value type follows the getter's return type: float, int (rounded to the nearest
// int every step, halves to even), Vector2, Vector3 or Color.
#include "platform/math/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                    std::same_as<T, Vector3> || std::same_as<T, Color>;

class Tween {
 public:
  template <class Getter>
  using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

  Tween() = default;

  // Tweens the target from its value when the tween starts (after the delay) to endValue.
  // An empty getter or setter is reported and yields an inactive handle.
  template <class Getter, class Setter>
    requires std::invocable<Getter&> && Tweenable<ValueOf<Getter>> && std::invocable<Setter&, ValueOf<Getter>>
  static Tween To(Getter getter, Setter setter, std::type_identity_t<ValueOf<Getter>> endValue, float duration) {
    using T = ValueOf<Getter>;
    return Make(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), endValue, duration);
  }
  // A tween with no target: onUpdate receives the value each step (it may be empty, for
  // a plain timer that only uses OnComplete).
  static Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);

  Tween SetEase(Ease ease) const;
  // The curve maps normalized time 0..1 to progress; its value at 1 decides where the
  // tween ends (1 lands exactly on the end value).
  Tween SetEase(const AnimationCurve& curve) const;
  Tween SetDelay(float seconds) const;
  // true: advances by real time, ignoring the time scale (pause menus, UI).
  Tween SetUpdate(bool ignoreTimeScale) const;
  // loops: total number of plays, -1 for endless. OnComplete runs after the last one.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value is taken as an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // Plays backwards: the target jumps now to endValue (or current + endValue when relative)
  // and tweens to the value it had when From() was called.
  Tween From(bool relative = false) const;
  Tween OnComplete(std::function<void()> callback) const;
  // Runs after every step that wrote a value.
  Tween OnUpdate(std::function<void()> callback) const;
  // Runs once when the tween ends for any reason (completed or killed).
  Tween OnKill(std::function<void()> callback) const;
  // The tween belongs to the component: once it is destroyed (or, WhileEnabled, disabled) the
  // tween stops where it is, and its target and callbacks are not called again, so they may
  // capture the component's `this`.
  Tween SetLink(const Component* owner, SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed) const;

  // complete: jump to the final value and run OnComplete first. An endless tween
  // completes at the end of its current loop.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  bool IsActive() const;
  bool IsPlaying() const;
  // Reached its end (naturally or through Complete) and ran OnComplete.
  bool IsComplete() const;
  // Seconds played, not counting the delay; includeLoops adds the finished loops.
  float Elapsed(bool includeLoops = true) const;
  // One loop's length, or all loops' (infinity when endless).
  float Duration(bool includeLoops = true) const;
  long long CompletedLoops() const;

  bool operator==(const Tween&) const = default;

 private:
  explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}
  static Tween Make(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween Make(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
  static Tween Make(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
  static Tween Make(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
  static Tween Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
