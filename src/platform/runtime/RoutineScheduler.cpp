/*
 * Runs coroutines across frames. Start adopts a routine into _all and resumes it up to its first
 * wait; the Resume phases then walk _all and resume those whose recorded wait is over. Stopping
 * only sets a flag, and Cleanup frees the frames afterwards, so a routine can stop itself or
 * another in the middle of a walk.
 */
#include "platform/runtime/RoutineScheduler.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {

// The owned flag tells a routine started without an owner from one whose owner has been destroyed;
// the reference is null in both.
bool OwnerGone(const RoutineState& s) { return s.owned && !s.owner.Get(); }

// The strict frame test keeps a wait from ending in the frame that recorded it: with s.frame 10,
// even a zero-second wait is due in frame 11 at the earliest.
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
      // There is no frame test here: a parent placed after its child in _all resumes in the same
      // walk that ended the child, an earlier one in the next ResumeFrame.
      return !s.child || !s.child->Active();
    default:
      return false;
  }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  Clear();
  // Only a routine in the middle of running (one that ended its own engine) is left; its
  // frame cannot be freed under it, and it must not reach this scheduler again.
  for (auto& s : _all) s->scheduler = nullptr;
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Routine routine, const Ref<Object>& owner, bool owned) {
  Routine::Handle h = routine.Release();
  if (!h) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->scheduler = this;
  state->owner = owner;
  state->owned = owned;
  if (owned && owner.Get()) {
    // Serves only as a map key, so Cleanup can still lower the count once the owner is gone.
    state->ownerKey = owner.Get();
    ++_ownedCounts[state->ownerKey];
  }
  h.promise().state = state.get();
  _all.push_back(state);
  return state;
}

void RoutineScheduler::Stop(RoutineState& s) {
  s.stopped = true;
  // Only the routine awaited right now is linked here, so a chain of nested waits stops together.
  if (s.child) Stop(*s.child);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  // The old wait must be cleared before resuming, because the body records its next wait while it
  // runs.
  s->kind = WaitKind::None;
  s->condition = nullptr;
  s->child.reset();
  // Keeps Cleanup from destroying the executing frame when the routine itself calls Clear.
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

// Compacts _all in place and keeps its order: if entries 1 and 3 of five have ended, the others
// move to slots 0 to 2 and the size becomes 3.
void RoutineScheduler::Cleanup() {
  size_t out = 0;
  for (size_t i = 0; i < _all.size(); ++i) {
    auto& s = _all[i];
    if (!s->Active() && !s->running) {
      if (s->ownerKey) {
        auto counted = _ownedCounts.find(s->ownerKey);
        if (counted != _ownedCounts.end() && --counted->second <= 0) _ownedCounts.erase(counted);
        s->ownerKey = nullptr;
      }
      if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
      }
      continue;
    }
    _all[out++] = std::move(s);
  }
  _all.resize(out);
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred due) {
  // Routines started during the walk land beyond count and wait for a later phase. The copied
  // pointer stays good if _all reallocates.
  size_t count = _all.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = _all[i];
    if (!s->Active() || s->running) continue;
    // Tested before due, so a wait condition that uses the owner is not called after its
    // destruction.
    if (OwnerGone(*s)) {
      Stop(*s);
      continue;
    }
    if (due(*s)) Resume(s);
  }
  Cleanup();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Object* owner) {
  auto state = Adopt(std::move(routine), Ref<Object>(owner), owner != nullptr);
  if (!state) return {};
  Resume(state);
  return RoutineHandle{state};
}

void RoutineScheduler::StopAllOwnedBy(const Object* owner) {
  if (!owner || _ownedCounts.find(owner) == _ownedCounts.end()) return;
  for (auto& s : _all)
    if (s->owned && s->owner.Get() == owner) Stop(*s);
}

void RoutineScheduler::ResumeFrame() {
  ResumeWhere([](const RoutineState& s) {
    return s.kind != WaitKind::EndOfFrame && s.kind != WaitKind::FixedUpdate && Due(s);
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const RoutineState& s) { return s.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedUpdate() {
  ResumeWhere([](const RoutineState& s) { return s.kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::Clear() {
  for (auto& s : _all) Stop(*s);
  Cleanup();
}

size_t RoutineScheduler::ActiveCount() const {
  size_t n = 0;
  for (auto& s : _all)
    if (s->Active()) ++n;
  return n;
}

}  // namespace engine
