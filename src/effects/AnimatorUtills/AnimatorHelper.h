#pragma once
// Pushes one parameter to a set of animators, in order (a screen's "Show" or "Hide").
#include <vector>

#include "effects/AnimatorUtills/AnimatorParameter.h"
#include "platform/animation/Animator.h"

namespace AnimatorUtills {

class AnimatorHelper {
 public:
  // Missing animators are skipped.
  static void AnimatorsSet(const std::vector<engine::Ref<engine::Animator>>& animators, const AnimatorParameter& parameter);
};

}  // namespace AnimatorUtills
