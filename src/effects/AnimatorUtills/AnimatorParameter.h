#pragma once
// One named animator parameter with the value to give it, so the same value can be pushed
// to many animators at once (AnimatorHelper::AnimatorsSet).
#include <string>
#include <utility>

namespace engine {
class Animator;
}

namespace AnimatorUtills {

class AnimatorParameter {
 public:
  explicit AnimatorParameter(std::string name) : Name(std::move(name)) {}
  virtual ~AnimatorParameter() = default;

  virtual void PushToAnimator(engine::Animator* animator) const = 0;

  std::string Name;
};

}  // namespace AnimatorUtills
