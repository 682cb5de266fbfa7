/*
 * Writes the stored value to the animator's float parameter; a null animator is ignored.
 */
#include "effects/AnimatorUtills/Float.h"

#include "platform/animation/Animator.h"

namespace AnimatorUtills {

void Float::PushToAnimator(engine::Animator* animator) const {
  if (animator) animator->SetFloat(Name, Value);
}

}  // namespace AnimatorUtills
