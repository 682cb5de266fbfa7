/*
 * Writes the stored value to the animator's bool parameter; a null animator is ignored.
 */
#include "effects/AnimatorUtills/Bool.h"

#include "platform/animation/Animator.h"

namespace AnimatorUtills {

void Bool::PushToAnimator(engine::Animator* animator) const {
  if (animator) animator->SetBool(Name, Value);
}

}  // namespace AnimatorUtills
