/*
 * Applies one parameter to each animator present; PushToAnimator is virtual, so the parameter's
 * type decides which setter runs.
 */
#include "effects/AnimatorUtills/AnimatorHelper.h"

namespace AnimatorUtills {

void AnimatorHelper::AnimatorsSet(const std::vector<engine::Ref<engine::Animator>>& animators,
                                  const AnimatorParameter& parameter) {
  for (const engine::Ref<engine::Animator>& animator : animators)
    if (animator) parameter.PushToAnimator(animator.Get());
}

}  // namespace AnimatorUtills
