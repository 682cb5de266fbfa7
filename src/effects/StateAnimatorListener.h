#pragma once
// Sends its exit key on the event bus when its animator state is exited (every state when
// no state name is set).
#include <string>

#include "platform/animation/IAnimatorStateListener.h"
#include "platform/scene/Behaviour.h"

class StateAnimatorListener : public engine::Behaviour, public engine::IAnimatorStateListener {
  ENGINE_TYPE(StateAnimatorListener)

 public:
  void Reflect(engine::Visitor& v) override;
  void OnStateExit(engine::Animator& animator, const std::string& stateName) override;

 private:
  std::string exitKey;
  std::string stateName;
};
