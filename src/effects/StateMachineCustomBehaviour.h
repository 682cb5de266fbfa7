#pragma once
// Reports the states of its object's animator to code: an entered state with its info, an
// exited state. With a state name it follows that state only; without one, every state.
// Screens listen for the exit of their hide state to know the animation has finished.
#include <string>

#include "core/Event.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/IAnimatorStateListener.h"
#include "platform/scene/Behaviour.h"

class StateMachineCustomBehaviour : public engine::Behaviour, public engine::IAnimatorStateListener {
  ENGINE_TYPE(StateMachineCustomBehaviour)

 public:
  void Reflect(engine::Visitor& v) override;

  void OnStateEnter(engine::Animator& animator, const std::string& stateName) override;
  void OnStateExit(engine::Animator& animator, const std::string& stateName) override;

  const std::string& StateName() const { return _stateName; }
  void SetStateName(std::string stateName) { _stateName = std::move(stateName); }

  Event<const engine::AnimatorStateInfo&> OnStateEnterEvent;
  Event<> OnStateExitEvent;

 private:
  bool Follows(const std::string& stateName) const { return _stateName.empty() || _stateName == stateName; }

  std::string _stateName;
};
