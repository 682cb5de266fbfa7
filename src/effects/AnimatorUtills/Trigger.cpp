/*
 * Sets the trigger of the stored name on the animator; a null animator is ignored.
 */
#include "effects/AnimatorUtills/Trigger.h"

#include "platform/animation/Animator.h"

namespace AnimatorUtills {

void Trigger::PushToAnimator(engine::Animator* animator) const {
  if (animator) animator->SetTrigger(Name);
}

}  // namespace AnimatorUtills
