/*
 * Writes the stored value to the animator's integer parameter; a null animator is ignored.
 */
#include "effects/AnimatorUtills/Int.h"

#include "platform/animation/Animator.h"

namespace AnimatorUtills {

void Int::PushToAnimator(engine::Animator* animator) const {
  if (animator) animator->SetInteger(Name, Value);
}

}  // namespace AnimatorUtills
