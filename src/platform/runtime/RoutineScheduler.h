#pragma once
// The routines of one engine; the engine loop calls the Resume phases. Dropping the
// scheduler (with its engine) stops every routine and frees their frames, suspended or not.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. An owner that is destroyed stops it.
  RoutineHandle Start(Routine routine, Object* owner = nullptr);
  void StopAllOwnedBy(const Object* owner);
  void ResumeFrame();
  void ResumeEndOfFrame();
  void ResumeFixedUpdate();
  // Stops every routine and frees the frames of those not running right now.
  void Clear();
  size_t ActiveCount() const;

  // Takes the routine in without running it; null for an empty routine.
  std::shared_ptr<RoutineState> Adopt(Routine routine, const Ref<Object>& owner, bool owned);
  // Runs the routine up to its next wait.
  static void Resume(const std::shared_ptr<RoutineState>& state);
  static void Stop(RoutineState& state);

 private:
  template <class Pred>
  void ResumeWhere(Pred due);
  void Cleanup();

  std::vector<std::shared_ptr<RoutineState>> _all;
  // Live routines per owner: disabling a behaviour asks to stop its routines, and most own
  // none, so the common case must not walk every routine of the game.
  std::unordered_map<const Object*, int> _ownedCounts;
};

}  // namespace engine
