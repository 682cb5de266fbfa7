#include "effects/AnimationGroupEventHandler.h"

#include "platform/scene/TypeRegistry.h"

void AnimationGroupEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_handlers", _handlers);
}

void AnimationGroupEventHandler::OnEvent(const std::string& eventKey) { ForwardTo(_handlers, eventKey); }

ENGINE_REGISTER_COMPONENT(AnimationGroupEventHandler)
