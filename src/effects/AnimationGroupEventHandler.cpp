/*
 * Forwards each key to the reflected handlers through the base class's depth-limited ForwardTo.
 */
#include "effects/AnimationGroupEventHandler.h"

void AnimationGroupEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_handlers", _handlers);
}

void AnimationGroupEventHandler::OnEvent(const std::string& eventKey) { ForwardTo(_handlers, eventKey); }
