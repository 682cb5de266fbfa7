#pragma once
// A move from one state (or from any state) to another when all conditions hold, and with
// an exit time, only once playback reaches it. The move cross-fades over duration seconds.
// { "from": "AnyState", "to": "Jump", "conditions": [ { "parameter": "Jump" } ], "duration": 0.1 }
#include <string>
#include <vector>

#include "platform/animation/AnimatorCondition.h"
#include "platform/scene/Reflection.h"

namespace engine {

struct AnimatorTransition {
  static constexpr const char* AnyState = "AnyState";

  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  // Normalized: below 1 on a looping state it is reached once per pass.
  float exitTime = 1.f;
  float duration = 0.25f;
  // Only for AnyState transitions: may fire while the target state is already playing.
  bool canTransitionToSelf = false;

  // Set when the controller is compiled: state indices (fromIndex -1 for AnyState) and
  // whether everything resolved; a transition that did not is never taken.
  int fromIndex = -1;
  int toIndex = -1;
  bool usable = false;

  bool FromAnyState() const { return from == AnyState; }

  void Reflect(Visitor& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

}  // namespace engine
