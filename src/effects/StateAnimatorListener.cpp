/*
 * Turns the exit of a matching animator state into an event-bus message with empty arguments; with
 * an empty key it sends nothing.
 */
#include "effects/StateAnimatorListener.h"

#include "core/EventsManager.h"

void StateAnimatorListener::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("exitKey", exitKey);
  v("stateName", stateName);
}

void StateAnimatorListener::OnStateExit(engine::Animator& animator, const std::string& exitedState) {
  if (!stateName.empty() && stateName != exitedState) return;
  if (!exitKey.empty()) EventsManager::Instance()->Send(exitKey, {});
}
