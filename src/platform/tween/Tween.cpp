/*
 * Connects typed getters and setters to the tween machinery. Each Make overload goes through
 * Create, which builds a TypedTween for the value type, hands it to the current TweenManager and
 * returns it inside a Tween handle. TypedTween reads the target, works out both ends and writes
 * interpolated values, while the handle's methods forward to the core. Configuring methods return
 * a copy of the handle that refers to the same core, so calls can be chained. If Create fails the
 * handle is empty, and its methods do nothing or return false or zero.
 */
#include "platform/tween/Tween.h"

#include "platform/runtime/Log.h"
#include "platform/tween/TweenManager.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

// How each value type is held while tweening: ints as doubles, rounded on every write.
template <class T>
struct Stored {
  using Type = T;
  static Type In(const T& v) { return v; }
  static T Out(const Type& v) { return v; }
};
// Holding ints as doubles keeps the fractions in intermediate sums. Going from 0 to 5, the halfway
// value 2.5 is rounded to 2 only when it is written.
template <>
struct Stored<int> {
  using Type = double;
  static Type In(int v) { return v; }
  static int Out(double v) {
    double r = std::nearbyint(v);  // halves to even, like math::RoundToInt
    // Overshooting eases or many loops can leave the int range, and casting such a double would be
    // undefined, so the value is limited first.
    return r >= INT_MAX ? INT_MAX : (r <= INT_MIN ? INT_MIN : static_cast<int>(r));
  }
};

template <class S>
S Add(const S& a, const S& b) {
  return a + b;
}
template <class S>
S Sub(const S& a, const S& b) {
  return a - b;
}
template <class S>
S Scale(const S& a, double k) {
  return a * static_cast<float>(k);
}
// Preferred over the template for doubles, so int tweens are not narrowed to float.
inline double Scale(double a, double k) { return a * k; }
inline Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(const Color& a, double k) {
  float f = static_cast<float>(k);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// The ends are returned as they are, so a finished tween sits exactly on its end value.
template <class S>
S Interpolate(const S& a, const S& b, float eased) {
  if (eased == 0.f) return a;
  if (eased == 1.f) return b;
  // An eased value outside 0 to 1 extrapolates: from 10 to 20, 1.1 gives 21.
  return Add(a, Scale(Sub(b, a), eased));
}

// Holds the part of a tween that depends on the value type. _endInput keeps the caller's number as
// given; _start and _end are derived from it once the target has been read.
template <class T>
class TypedTween final : public TweenCore {
 public:
  using S = typename Stored<T>::Type;

  TypedTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : TweenCore(duration), _getter(std::move(getter)), _setter(std::move(setter)), _endInput(Stored<T>::In(end)) {}

 protected:
  // With the target at 10 and an input of 5, the tween runs from 10 to 15 if relative, otherwise
  // from 10 to 5.
  void CaptureStart(bool relative) override {
    _start = Read();
    _end = relative ? Add(_start, _endInput) : _endInput;
  }
  // The reverse case: the target's current value becomes the end, and the input gives the start.
  // With the target at 10 and an input of 5, it runs from 5 to 10, or from 15 to 10 if relative.
  // The read must come before the write, which moves the target to the start at once.
  void CaptureFrom(bool relative) override {
    S current = Read();
    _start = relative ? Add(current, _endInput) : _endInput;
    _end = current;
    Write(_start);
  }
  void ApplyValue(long long loop, float eased) override {
    if (loop == 0) {
      Write(Interpolate(_start, _end, eased));
      return;
    }
    // Later loops continue where the previous one ended. From 10 to 15, loop 2 covers 20 to 25, so
    // an eased 0.5 writes 22.5. The base is computed from _start each time, so rounding errors do
    // not build up from loop to loop.
    S step = Sub(_end, _start);
    S base = Add(_start, Scale(step, static_cast<double>(loop)));
    Write(Interpolate(base, Add(base, step), eased));
  }
  // Dropping the functions also frees whatever they captured. Afterwards Read returns a default
  // value and Write does nothing.
  void ReleaseTarget() override {
    _getter = nullptr;
    _setter = nullptr;
  }

 private:
  S Read() const { return _getter ? Stored<T>::In(_getter()) : S{}; }
  void Write(const S& v) const {
    if (_setter) _setter(Stored<T>::Out(v));
  }

  std::function<T()> _getter;
  std::function<void(T)> _setter;
  S _endInput;
  S _start{};
  S _end{};
};

template <class T>
std::shared_ptr<TweenCore> Create(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  // Checked before anything is created, so a tween without a working target never reaches the
  // manager. If both are empty, the message names the getter.
  if (!getter || !setter) {
    Log::Error(std::string("tween: To() needs both a getter and a setter, the ") + (getter ? "setter" : "getter") +
               " is empty; no tween started");
    return nullptr;
  }
  TweenManager* tweens = TweenManager::Current();
  if (!tweens) {
    Log::Warning("tween: no engine is running to play it; no tween started");
    return nullptr;
  }
  auto core = std::make_shared<TypedTween<T>>(std::move(getter), std::move(setter), end, duration);
  tweens->Add(core);
  return core;
}

}  // namespace

// The overloads differ only in value type. Naming the type explicitly selects the matching Stored
// and arithmetic helpers.
Tween Tween::Make(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Tween(Create<float>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::Make(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
  return Tween(Create<int>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::Make(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
  return Tween(Create<Vector2>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::Make(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return Tween(Create<Vector3>(std::move(getter), std::move(setter), end, duration));
}
Tween Tween::Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Tween(Create<Color>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
  if (!onUpdate) onUpdate = [](float) {};
  // The getter returns the fixed `from`, so values passed to onUpdate do not feed back into the
  // start.
  return Make([from] { return from; }, std::move(onUpdate), to, duration);
}

// Const because only the shared core changes, not the handle; every copy of the handle sees the
// new setting.
Tween Tween::SetEase(Ease ease) const {
  if (_core) _core->SetEase(ease);
  return *this;
}
Tween Tween::SetEase(const AnimationCurve& curve) const {
  if (_core) _core->SetEase(curve);
  return *this;
}
Tween Tween::SetDelay(float seconds) const {
  if (_core) _core->SetDelay(seconds);
  return *this;
}
Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (_core) _core->SetIgnoreTimeScale(ignoreTimeScale);
  return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
  if (_core) _core->SetLoops(loops, type);
  return *this;
}
Tween Tween::SetRelative(bool relative) const {
  if (_core) _core->SetRelative(relative);
  return *this;
}
Tween Tween::From(bool relative) const {
  if (_core) _core->From(relative);
  return *this;
}
Tween Tween::OnComplete(std::function<void()> callback) const {
  if (_core) _core->SetOnComplete(std::move(callback));
  return *this;
}
Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (_core) _core->SetOnUpdate(std::move(callback));
  return *this;
}
Tween Tween::OnKill(std::function<void()> callback) const {
  if (_core) _core->SetOnKill(std::move(callback));
  return *this;
}

Tween Tween::SetLink(const Component* owner, SubscriptionLifetime lifetime) const {
  // Combines the component and the lifetime into the single owner value the core takes.
  if (_core) _core->SetOwner(SubscriptionOwner(owner, lifetime));
  return *this;
}

void Tween::Kill(bool complete) const {
  if (_core) _core->Kill(complete);
}
void Tween::Pause() const {
  if (_core) _core->Pause();
}
void Tween::Play() const {
  if (_core) _core->Play();
}

// The null test comes first, so an empty handle reports false for all three states.
bool Tween::IsActive() const { return _core && _core->IsActive(); }
bool Tween::IsPlaying() const { return _core && _core->IsPlaying(); }
bool Tween::IsComplete() const { return _core && _core->IsComplete(); }
float Tween::Elapsed(bool includeLoops) const { return _core ? _core->Elapsed(includeLoops) : 0.f; }
float Tween::Duration(bool includeLoops) const { return _core ? _core->Duration(includeLoops) : 0.f; }
long long Tween::CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

}  // namespace engine
