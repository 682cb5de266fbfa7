#pragma once
// Implemented by components that follow the states of their object's animator. Enter comes
// when a state starts (at the start of its cross-fade); exit when the state stops showing:
// at the end of the cross-fade away from it, or at once when the change has no fade.
#include <string>

namespace engine {

class Animator;

class IAnimatorStateListener {
 public:
  virtual ~IAnimatorStateListener() = default;
  virtual void OnStateEnter(Animator& animator, const std::string& stateName) {}
  virtual void OnStateExit(Animator& animator, const std::string& stateName) {}
};

}  // namespace engine
