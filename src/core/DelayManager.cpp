/*
 * Turns each kind of delay into a small coroutine that waits and then runs its callback. The
 * public methods move the callback into the matching coroutine and start it on this component, and
 * most return a handle that StopExecuter accepts. Forms with an owner first wrap the callback in
 * Owned and then use the plain form. Work meant for just before the late updates takes another
 * path: it waits in a list that LateUpdate runs through and empties.
 */
#include "core/DelayManager.h"

#include <utility>

#include "core/SubscriptionOwner.h"

namespace {

// The routines take everything by value: they outlive the call that started them.
void Run(const std::function<void()>& callback) {
  // Calling an empty std::function throws, so the test is what makes a delay without a callback
  // legal.
  if (callback) callback();
}

// The callback, run only if its owner has not ended by then.
std::function<void()> Owned(const engine::Component* owner, SubscriptionLifetime lifetime,
                            std::function<void()> callback) {
  // An empty callback stays empty. Wrapped, it would look callable to Run, and the inner call
  // would throw.
  if (!callback) return callback;
  // The owner is watched from the moment of scheduling but tested only when the delay is over. An
  // owner that ends early does not stop the routine; it still waits its time and then does
  // nothing.
  return [watch = SubscriptionOwner(owner, lifetime), callback = std::move(callback)] {
    if (!watch.Ended()) callback();
  };
}

engine::Routine AfterNextFrame(std::function<void()> callback) {
  // Suspending first means the callback cannot run inside the call that scheduled it.
  co_await engine::NextFrame{};
  Run(callback);
}

engine::Routine AfterEndOfFrame(std::function<void()> callback) {
  co_await engine::WaitForEndOfFrame{};
  Run(callback);
}

engine::Routine AfterFixedUpdate(std::function<void()> callback) {
  co_await engine::WaitForFixedUpdate{};
  Run(callback);
}

engine::Routine AfterSeconds(float seconds, std::function<void()> callback) {
  co_await engine::WaitForSeconds{seconds};
  Run(callback);
}

engine::Routine AfterSecondsRealtime(float seconds, std::function<void()> callback) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Run(callback);
}

engine::Routine AfterFrames(int framesCount, std::function<void()> callback) {
  // Each turn waits one frame: 3 runs the callback on the third frame from now, and 1 matches
  // AfterNextFrame. With 0 or less the loop never suspends.
  for (int counter = 0; counter < framesCount; ++counter) co_await engine::NextFrame{};
  Run(callback);
}

engine::Routine AfterAll(std::vector<engine::Routine> routines, std::function<void()> callback) {
  // The routines are moved out because this coroutine owns them. An empty list waits for nothing
  // and goes straight to the callback.
  for (engine::Routine& routine : routines) co_await std::move(routine);
  Run(callback);
}

engine::Routine AfterUntil(engine::WaitUntil wait, std::function<void()> callback) {
  // The condition lives in the coroutine's own copy of the wait, so whatever it captures must stay
  // valid until it is met.
  co_await std::move(wait);
  Run(callback);
}

engine::Routine AfterWhile(engine::WaitWhile wait, std::function<void()> callback) {
  co_await std::move(wait);
  Run(callback);
}

}  // namespace

engine::RoutineHandle DelayManager::ExecuteInOneFrame(std::function<void()> callback) {
  return StartCoroutine(AfterNextFrame(std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInEndOnFrame(std::function<void()> callback) {
  // CustomUpdater relies on this timing to change its lists outside its update passes.
  return StartCoroutine(AfterEndOfFrame(std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInTime(float timeDelay, std::function<void()> callback) {
  // Counts scaled seconds, so the delay stretches or stalls with the time scale;
  // ExecuteInTimeUnscaled does not.
  return StartCoroutine(AfterSeconds(timeDelay, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInTimeUnscaled(float timeDelay, std::function<void()> callback) {
  return StartCoroutine(AfterSecondsRealtime(timeDelay, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInNFrames(int framesCount, std::function<void()> callback) {
  return StartCoroutine(AfterFrames(framesCount, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInOneFrame(const engine::Component* owner, std::function<void()> callback,
                                                    SubscriptionLifetime lifetime) {
  // Wrapping is all the owner adds. The handle is that of the plain form and can be stopped the
  // same way.
  return ExecuteInOneFrame(Owned(owner, lifetime, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInEndOnFrame(const engine::Component* owner,
                                                      std::function<void()> callback, SubscriptionLifetime lifetime) {
  return ExecuteInEndOnFrame(Owned(owner, lifetime, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInTime(const engine::Component* owner, float timeDelay,
                                                std::function<void()> callback, SubscriptionLifetime lifetime) {
  return ExecuteInTime(timeDelay, Owned(owner, lifetime, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInTimeUnscaled(const engine::Component* owner, float timeDelay,
                                                        std::function<void()> callback,
                                                        SubscriptionLifetime lifetime) {
  return ExecuteInTimeUnscaled(timeDelay, Owned(owner, lifetime, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInNFrames(const engine::Component* owner, int framesCount,
                                                   std::function<void()> callback, SubscriptionLifetime lifetime) {
  // A count of 0 or less still passes the owner test, but at once, inside this call.
  return ExecuteInNFrames(framesCount, Owned(owner, lifetime, std::move(callback)));
}

void DelayManager::WaitAll(std::vector<engine::Routine> routines, std::function<void()> callback) {
  // No handle comes back, so StopExecuter cannot cancel this wait. There is no owner form either:
  // what the callback captures must outlive all the routines.
  StartCoroutine(AfterAll(std::move(routines), std::move(callback)));
}

// The handle is discarded here too; a routine that must be stoppable needs another way in.
void DelayManager::ExecuteRoutine(engine::Routine routine) { StartCoroutine(std::move(routine)); }

engine::RoutineHandle DelayManager::ExecuteRoutine(engine::NextFrame, std::function<void()> callback) {
  // The unnamed argument only selects the overload, as it carries no data to pass on.
  return StartCoroutine(AfterNextFrame(std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteRoutine(engine::WaitForEndOfFrame, std::function<void()> callback) {
  return StartCoroutine(AfterEndOfFrame(std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteRoutine(engine::WaitForFixedUpdate, std::function<void()> callback) {
  return StartCoroutine(AfterFixedUpdate(std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteRoutine(engine::WaitForSeconds wait, std::function<void()> callback) {
  // Only the number of seconds is taken from the instruction; the coroutine builds its own wait
  // from it.
  return StartCoroutine(AfterSeconds(wait.seconds, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteRoutine(engine::WaitForSecondsRealtime wait,
                                                   std::function<void()> callback) {
  return StartCoroutine(AfterSecondsRealtime(wait.seconds, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteCustomRoutine(engine::WaitUntil wait, std::function<void()> callback) {
  return StartCoroutine(AfterUntil(std::move(wait), std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteCustomRoutine(engine::WaitWhile wait, std::function<void()> callback) {
  return StartCoroutine(AfterWhile(std::move(wait), std::move(callback)));
}

void DelayManager::StopExecuter(const engine::RoutineHandle& handle) {
  // An empty handle is skipped, so callers may pass one that was never assigned.
  if (handle) StopCoroutine(handle);
}

void DelayManager::ExecuteBeforeLateUpdate(std::function<void()> callback) {
  // Empty callbacks are stored too and count in BeforeLateUpdateCount; Run passes over them later.
  // One queued after this frame's LateUpdate has finished waits for the next frame's.
  _beforeLateUpdateCallbacks.push_back(std::move(callback));
}

void DelayManager::ExecuteBeforeLateUpdate(const engine::Component* owner, std::function<void()> callback,
                                           SubscriptionLifetime lifetime) {
  // An entry whose owner has ended stays in the list, and in the count, until LateUpdate clears
  // it.
  ExecuteBeforeLateUpdate(Owned(owner, lifetime, std::move(callback)));
}

void DelayManager::LateUpdate() {
  if (_beforeLateUpdateCallbacks.empty()) return;
  // The length is fixed before the loop, so callbacks that queue more cannot keep it running. With
  // 2 queued and the first adding a third, the loop runs 2 and the clear below discards the third.
  const size_t count = _beforeLateUpdateCallbacks.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy: a callback that queues another one may reallocate the list.
    std::function<void()> callback = _beforeLateUpdateCallbacks[i];
    Run(callback);
  }
  _beforeLateUpdateCallbacks.clear();
}
