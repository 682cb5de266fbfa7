/*
 * Relays each key to the reflected handler list through ForwardTo, which skips this handler
 * itself.
 */
#include "effects/CombineAnimationEventHandler.h"

void CombineAnimationEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_eventHandlers", _eventHandlers);
}

void CombineAnimationEventHandler::OnEvent(const std::string& eventKey) { ForwardTo(_eventHandlers, eventKey); }
