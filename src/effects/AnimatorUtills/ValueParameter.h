#pragma once
// A named animator parameter with a value: Bool, Float and Int set the bool, float or integer
// parameter of that name.
#include <string>
#include <string_view>
#include <utility>

#include "effects/AnimatorUtills/AnimatorParameter.h"
#include "platform/animation/Animator.h"

namespace AnimatorUtills {

template <class T, void (engine::Animator::*Setter)(std::string_view, T)>
class ValueParameter : public AnimatorParameter {
 public:
  explicit ValueParameter(std::string name, T value = T{}) : AnimatorParameter(std::move(name)), Value(value) {}

  void PushToAnimator(engine::Animator* animator) const override {
    if (animator) (animator->*Setter)(Name, Value);
  }

  T Value;
};

using Bool = ValueParameter<bool, &engine::Animator::SetBool>;
using Float = ValueParameter<float, &engine::Animator::SetFloat>;
using Int = ValueParameter<int, &engine::Animator::SetInteger>;

}  // namespace AnimatorUtills
