/*
 * Carries a bool beside the inherited name, so one object can be pushed to many animators.
 */
#pragma once
// Sets the named bool parameter.
#include "effects/AnimatorUtills/AnimatorParameter.h"

namespace AnimatorUtills {

class Bool : public AnimatorParameter {
 public:
  explicit Bool(std::string name, bool value = false) : AnimatorParameter(std::move(name)), Value(value) {}

  void PushToAnimator(engine::Animator* animator) const override;

  // Read at each push, so a change affects later pushes only.
  bool Value;
};

}  // namespace AnimatorUtills
