/*
 * Translates an animation key into a bus key through the reflected list; a key with no entry sends
 * nothing.
 */
#include "effects/AnimationKeysEventHandler.h"

#include "core/EventsManager.h"

void AnimationKeysEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_infos", _infos);
}

void AnimationKeysEventHandler::OnEvent(const std::string& eventKey) {
  if (const EventInfo* info = FirstInfo(_infos, eventKey)) EventsManager::Instance()->Send(info->EventKey, {});
}
