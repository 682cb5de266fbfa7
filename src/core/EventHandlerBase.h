#pragma once
// Base of scene components that listen to the event bus.
#include "core/IEventHandler.h"
#include "platform/scene/Behaviour.h"

class EventHandlerBase : public engine::Behaviour, public IEventHandler {
  ENGINE_TYPE(EventHandlerBase)

 public:
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override = 0;
};
