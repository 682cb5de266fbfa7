#include "effects/AnimationKeysEventHandler.h"

#include "core/EventsManager.h"
#include "platform/scene/TypeRegistry.h"

void AnimationKeysEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_infos", _infos);
}

void AnimationKeysEventHandler::OnEvent(const std::string& eventKey) {
  for (const EventInfo& info : _infos) {
    if (info.Key != eventKey) continue;
    EventsManager::Instance()->Send(info.EventKey, {});
    return;
  }
}

ENGINE_REGISTER_COMPONENT(AnimationKeysEventHandler)
