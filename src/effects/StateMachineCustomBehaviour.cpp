/*
 * Filters animator callbacks by state name and passes them on as events, looking up the entered
 * state's info on the way.
 */
#include "effects/StateMachineCustomBehaviour.h"

#include "platform/animation/Animator.h"

void StateMachineCustomBehaviour::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_stateName", _stateName);
}

void StateMachineCustomBehaviour::OnStateEnter(engine::Animator& animator, const std::string& stateName) {
  if (!Follows(stateName)) return;
  // While it fades in, the entered state is the animator's next one.
  engine::AnimatorStateInfo info = animator.GetNextStateInfo();
  if (!info.IsName(stateName)) info = animator.GetCurrentStateInfo();
  // Neither slot names the state, so listeners get a bare info with only its name and validity
  // set.
  if (!info.IsName(stateName)) {
    info = {};
    info.valid = true;
    info.name = stateName;
  }
  OnStateEnterEvent.Invoke(info);
}

void StateMachineCustomBehaviour::OnStateExit(engine::Animator& animator, const std::string& stateName) {
  if (Follows(stateName)) OnStateExitEvent.Invoke();
}
