/*
 * Turns what a routine awaits into a wait recorded in its RoutineState: a kind, plus a deadline, a
 * condition or a child. The awaiting code only fills in that state and suspends. The Routines
 * functions at the end pass starts, stops by owner and counts to the current engine's scheduler.
 */
#include "platform/runtime/Routine.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::Wait(WaitKind kind) {
  state->kind = kind;
  state->frame = Time::FrameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  Wait(WaitKind::Seconds);
  // An absolute deadline in scaled time: a 0.5 second wait begun at 3.0 is set to 3.5, and a lower
  // time scale makes it last longer in real time.
  state->until = Time::TimeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  Wait(WaitKind::Realtime);
  // Counted in real time, so the time scale does not affect it.
  state->until = Time::RealtimeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  Wait(WaitKind::Until);
  state->condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  Wait(WaitKind::While);
  state->condition = std::move(w.condition);
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  // The child takes the parent's owner. With no scheduler there is no child state, and no wait is
  // recorded.
  std::shared_ptr<RoutineState> childState =
      state->scheduler ? state->scheduler->Adopt(std::move(child), state->owner, state->owned) : nullptr;
  // Runs the child at once, up to its first wait. If it finishes there, the parent records no wait
  // for it.
  if (childState) RoutineScheduler::Resume(childState);
  if (childState && childState->Active()) {
    state->kind = WaitKind::Routine;
    state->child = childState;
  }
  return ChildAwaiter{childState};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  auto otherState = other.State();
  if (otherState && otherState->Active()) {
    state->kind = WaitKind::Routine;
    // Waiting on a routine started elsewhere does not make it ours to stop.
    state->child = nullptr;
    // The weak pointer keeps this wait from holding the other routine's state alive; a state that
    // is gone counts as finished.
    state->condition = [weak = std::weak_ptr<RoutineState>(otherState)] {
      auto s = weak.lock();
      return !s || !s->Active();
    };
    state->kind = WaitKind::Until;
    state->frame = Time::FrameCount() - 1;
  }
  return ChildAwaiter{otherState};
}

RoutineHandle Routines::Start(Routine routine, Object* owner) {
  // Without a current engine the caller gets an empty handle, and the warning is given only for a
  // valid routine.
  if (Engine* engine = Engine::Current()) return engine->Scheduler().Start(std::move(routine), owner);
  if (routine.Valid()) Log::Warning("Routines::Start with no engine running: the routine does not run");
  return {};
}

void Routines::Stop(const RoutineHandle& handle) {
  // Works from the handle's own state, so it needs no current engine, unlike StopAllOwnedBy, which
  // reaches only the current engine's routines.
  if (auto s = handle.State()) RoutineScheduler::Stop(*s);
}

void Routines::StopAllOwnedBy(const Object* owner) {
  if (Engine* engine = Engine::Current()) engine->Scheduler().StopAllOwnedBy(owner);
}

size_t Routines::ActiveCount() {
  Engine* engine = Engine::Current();
  return engine ? engine->Scheduler().ActiveCount() : 0;
}

}  // namespace engine
