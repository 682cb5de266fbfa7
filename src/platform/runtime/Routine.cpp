#include "platform/runtime/Routine.h"

#include <unordered_map>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RoutineState>>& All() {
  static std::vector<std::shared_ptr<RoutineState>> all;
  return all;
}

// Live routines per owner: disabling a behaviour asks to stop its routines, and most own
// none, so the common case must not walk every routine of the game.
std::unordered_map<const Object*, int>& OwnedCounts() {
  static std::unordered_map<const Object*, int> counts;
  return counts;
}

std::shared_ptr<RoutineState> StartState(Routine routine, const Ref<Object>& owner, bool owned) {
  Routine::Handle h = routine.Release();
  if (!h) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->owner = owner;
  state->owned = owned;
  if (owned && owner.Get()) {
    state->ownerKey = owner.Get();
    ++OwnedCounts()[state->ownerKey];
  }
  h.promise().state = state.get();
  All().push_back(state);
  return state;
}

void StopState(RoutineState& s) {
  s.stopped = true;
  if (s.child) StopState(*s.child);
}

void Resume(const std::shared_ptr<RoutineState>& s) {
  s->kind = WaitKind::None;
  s->condition = nullptr;
  s->child.reset();
  s->running = true;
  s->handle.resume();
  s->running = false;
  auto h = Routine::Handle::from_address(s->handle.address());
  if (h.done()) {
    s->finished = true;
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
      } catch (...) {
        Log::Error("Routine failed with an unknown error");
      }
    }
  }
}

bool OwnerGone(const RoutineState& s) { return s.owned && !s.owner.Get(); }

bool Due(const RoutineState& s) {
  switch (s.kind) {
    case WaitKind::Frame:
      return Time::FrameCount() > s.frame;
    case WaitKind::Seconds:
      return Time::FrameCount() > s.frame && Time::TimeAsDouble() >= s.until;
    case WaitKind::Realtime:
      return Time::FrameCount() > s.frame && Time::RealtimeAsDouble() >= s.until;
    case WaitKind::Until:
      return Time::FrameCount() > s.frame && s.condition && s.condition();
    case WaitKind::While:
      return Time::FrameCount() > s.frame && !(s.condition && s.condition());
    case WaitKind::Routine:
      return !s.child || !s.child->Active();
    default:
      return false;
  }
}

void Cleanup() {
  auto& all = All();
  size_t out = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    auto& s = all[i];
    if (!s->Active() && !s->running) {
      if (s->ownerKey) {
        auto counted = OwnedCounts().find(s->ownerKey);
        if (counted != OwnedCounts().end() && --counted->second <= 0) OwnedCounts().erase(counted);
        s->ownerKey = nullptr;
      }
      if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
      }
      continue;
    }
    all[out++] = std::move(s);
  }
  all.resize(out);
}

template <class Pred>
void ResumeWhere(Pred due) {
  auto& all = All();
  size_t count = all.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = All()[i];
    if (!s->Active() || s->running) continue;
    if (OwnerGone(*s)) {
      StopState(*s);
      continue;
    }
    if (due(*s)) Resume(s);
  }
  Cleanup();
}

}  // namespace

std::suspend_always Routine::promise_type::Wait(WaitKind kind) {
  state->kind = kind;
  state->frame = Time::FrameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  Wait(WaitKind::Seconds);
  state->until = Time::TimeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  Wait(WaitKind::Realtime);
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
  auto childState = StartState(std::move(child), state->owner, state->owned);
  if (childState) Resume(childState);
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
  auto state = StartState(std::move(routine), Ref<Object>(owner), owner != nullptr);
  if (!state) return {};
  Resume(state);
  RoutineHandle handle{state};
  return handle;
}

void Routines::Stop(const RoutineHandle& handle) {
  if (auto s = handle.State()) StopState(*s);
}

void Routines::StopAllOwnedBy(const Object* owner) {
  if (!owner || OwnedCounts().find(owner) == OwnedCounts().end()) return;
  for (auto& s : All())
    if (s->owned && s->owner.Get() == owner) StopState(*s);
}

void Routines::ResumeFrame() {
  ResumeWhere([](const RoutineState& s) {
    return s.kind != WaitKind::EndOfFrame && s.kind != WaitKind::FixedUpdate && Due(s);
  });
}

void Routines::ResumeEndOfFrame() {
  ResumeWhere([](const RoutineState& s) { return s.kind == WaitKind::EndOfFrame; });
}

void Routines::ResumeFixedUpdate() {
  ResumeWhere([](const RoutineState& s) { return s.kind == WaitKind::FixedUpdate; });
}

void Routines::Clear() {
  for (auto& s : All()) StopState(*s);
  Cleanup();
}

size_t Routines::ActiveCount() {
  size_t n = 0;
  for (auto& s : All())
    if (s->Active()) ++n;
  return n;
}

}  // namespace engine
