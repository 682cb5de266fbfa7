/*
 * Carries an int beside the inherited name, so one object can be pushed to many animators.
 */
#pragma once
// Sets the named integer parameter.
#include "effects/AnimatorUtills/AnimatorParameter.h"

namespace AnimatorUtills {

class Int : public AnimatorParameter {
 public:
  explicit Int(std::string name, int value = 0) : AnimatorParameter(std::move(name)), Value(value) {}

  void PushToAnimator(engine::Animator* animator) const override;

  // Read at each push, so a change affects later pushes only.
  int Value;
};

}  // namespace AnimatorUtills
