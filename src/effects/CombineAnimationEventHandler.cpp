#include "effects/CombineAnimationEventHandler.h"

#include "platform/scene/TypeRegistry.h"

void CombineAnimationEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_eventHandlers", _eventHandlers);
}

void CombineAnimationEventHandler::OnEvent(const std::string& eventKey) { ForwardTo(_eventHandlers, eventKey); }

ENGINE_REGISTER_COMPONENT(CombineAnimationEventHandler)
