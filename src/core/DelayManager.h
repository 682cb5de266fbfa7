#pragma once
// Runs callbacks later: next frame, end of frame, after scaled or real seconds, after N
// frames, after other routines, or just before this frame's late updates. Every delay is a
// routine hosted by this component; an empty callback is allowed and simply not run.
// The forms taking an owner drop the callback once that component is destroyed (or, while
// enabled, disabled), so the callback may capture the owner's `this`.
#include <functional>
#include <vector>

#include "core/SingletonComponent.h"
#include "core/SubscriptionLifetime.h"
#include "platform/runtime/Routine.h"

class DelayManager : public SingletonComponent<DelayManager> {
  ENGINE_TYPE(DelayManager)

 public:
  engine::RoutineHandle ExecuteInOneFrame(std::function<void()> callback);
  engine::RoutineHandle ExecuteInEndOnFrame(std::function<void()> callback);
  engine::RoutineHandle ExecuteInTime(float timeDelay, std::function<void()> callback);
  engine::RoutineHandle ExecuteInTimeUnscaled(float timeDelay, std::function<void()> callback);
  // framesCount <= 0 runs the callback at once, inside the call.
  engine::RoutineHandle ExecuteInNFrames(int framesCount, std::function<void()> callback);

  engine::RoutineHandle ExecuteInOneFrame(const engine::Component* owner, std::function<void()> callback,
                                          SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed);
  engine::RoutineHandle ExecuteInEndOnFrame(const engine::Component* owner, std::function<void()> callback,
                                            SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed);
  engine::RoutineHandle ExecuteInTime(const engine::Component* owner, float timeDelay, std::function<void()> callback,
                                      SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed);
  engine::RoutineHandle ExecuteInTimeUnscaled(const engine::Component* owner, float timeDelay,
                                              std::function<void()> callback,
                                              SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed);
  engine::RoutineHandle ExecuteInNFrames(const engine::Component* owner, int framesCount,
                                         std::function<void()> callback,
                                         SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed);
  // Waits for each routine in turn, in order, then runs the callback.
  void WaitAll(std::vector<engine::Routine> routines, std::function<void()> callback);
  void ExecuteRoutine(engine::Routine routine);

  // Waits for one built-in instruction, then runs the callback.
  engine::RoutineHandle ExecuteRoutine(engine::NextFrame wait, std::function<void()> callback = {});
  engine::RoutineHandle ExecuteRoutine(engine::WaitForEndOfFrame wait, std::function<void()> callback = {});
  engine::RoutineHandle ExecuteRoutine(engine::WaitForFixedUpdate wait, std::function<void()> callback = {});
  engine::RoutineHandle ExecuteRoutine(engine::WaitForSeconds wait, std::function<void()> callback = {});
  engine::RoutineHandle ExecuteRoutine(engine::WaitForSecondsRealtime wait, std::function<void()> callback = {});
  // Waits for a custom condition, then runs the callback.
  engine::RoutineHandle ExecuteCustomRoutine(engine::WaitUntil wait, std::function<void()> callback = {});
  engine::RoutineHandle ExecuteCustomRoutine(engine::WaitWhile wait, std::function<void()> callback = {});

  // The callback of a stopped routine never runs; empty or finished handles are ignored.
  void StopExecuter(const engine::RoutineHandle& handle);

  // Queued for this frame's late update of the DelayManager. Callbacks queued by those
  // callbacks are dropped, not carried to the next frame.
  void ExecuteBeforeLateUpdate(std::function<void()> callback);
  void ExecuteBeforeLateUpdate(const engine::Component* owner, std::function<void()> callback,
                               SubscriptionLifetime lifetime = SubscriptionLifetime::UntilDestroyed);
  int BeforeLateUpdateCount() const { return static_cast<int>(_beforeLateUpdateCallbacks.size()); }

 protected:
  void LateUpdate() override;

 private:
  std::vector<std::function<void()>> _beforeLateUpdateCallbacks;
};
