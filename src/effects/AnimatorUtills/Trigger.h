/*
 * Carries only the inherited name, since a trigger has no value to store alongside it.
 */
#pragma once
// Sets the named trigger.
#include "effects/AnimatorUtills/AnimatorParameter.h"

namespace AnimatorUtills {

class Trigger : public AnimatorParameter {
 public:
  explicit Trigger(std::string name) : AnimatorParameter(std::move(name)) {}

  void PushToAnimator(engine::Animator* animator) const override;
};

}  // namespace AnimatorUtills
