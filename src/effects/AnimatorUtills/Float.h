/*
 * Carries a float beside the inherited name, so one object can be pushed to many animators.
 */
#pragma once
// Sets the named float parameter.
#include "effects/AnimatorUtills/AnimatorParameter.h"

namespace AnimatorUtills {

class Float : public AnimatorParameter {
 public:
  explicit Float(std::string name, float value = 0.f) : AnimatorParameter(std::move(name)), Value(value) {}

  void PushToAnimator(engine::Animator* animator) const override;

  // Read at each push, so a change affects later pushes only.
  float Value;
};

}  // namespace AnimatorUtills
