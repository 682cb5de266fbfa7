#pragma once
// Routines: C++20 coroutines that resume on later frames. A routine waits with
//   co_await NextFrame{};  co_await WaitForSeconds{0.5f};  co_await WaitForSecondsRealtime{1};
//   co_await WaitForEndOfFrame{};  co_await WaitForFixedUpdate{};  co_await WaitUntil{pred};
//   co_await WaitWhile{pred};  co_await OtherRoutine();  co_await handle;
// and is owned by an object: it stops when the owner is destroyed.
#include <coroutine>
#include <utility>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

enum class WaitKind { None, Frame, EndOfFrame, FixedUpdate, Seconds, Realtime, Until, While, Routine };

class RoutineScheduler;

struct RoutineState {
  std::coroutine_handle<> handle;
  // The engine's scheduler that runs it; routines it awaits run there too.
  RoutineScheduler* scheduler = nullptr;
  Ref<Object> owner;
  bool owned = false;
  // The owner as it was when the routine started, for the count of routines per owner.
  const Object* ownerKey = nullptr;
  WaitKind kind = WaitKind::None;
  int frame = 0;
  double until = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> child;
  bool finished = false;
  bool stopped = false;
  bool running = false;
  bool Active() const { return !finished && !stopped; }
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  bool IsRunning() const {
    auto s = _state.lock();
    return s && s->Active();
  }
  explicit operator bool() const { return !_state.expired(); }
  std::shared_ptr<RoutineState> State() const { return _state.lock(); }

 private:
  std::weak_ptr<RoutineState> _state;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct ChildAwaiter {
    std::shared_ptr<RoutineState> child;
    bool await_ready() const noexcept { return !child || !child->Active(); }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) { return Wait(WaitKind::Frame); }
    std::suspend_always await_transform(WaitForEndOfFrame) { return Wait(WaitKind::EndOfFrame); }
    std::suspend_always await_transform(WaitForFixedUpdate) { return Wait(WaitKind::FixedUpdate); }
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    ChildAwaiter await_transform(Routine child);
    ChildAwaiter await_transform(const RoutineHandle& other);

   private:
    std::suspend_always Wait(WaitKind kind);
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  bool Valid() const { return static_cast<bool>(_handle); }
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  Handle _handle;
};

// The game's way in to the routines of the running engine (see RoutineScheduler). With no
// engine running a routine cannot start: it is dropped with a warning.
class Routines {
 public:
  // Runs the routine at once up to its first wait. An owner that is destroyed stops it.
  static RoutineHandle Start(Routine routine, Object* owner = nullptr);
  static void Stop(const RoutineHandle& handle);
  static void StopAllOwnedBy(const Object* owner);
  static size_t ActiveCount();
};

}  // namespace engine
