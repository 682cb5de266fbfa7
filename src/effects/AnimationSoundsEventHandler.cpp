/*
 * Finds the first entry for an animation key and passes its sound name to the SoundManager;
 * without an entry or a manager nothing plays.
 */
#include "effects/AnimationSoundsEventHandler.h"

#include "audio/SoundManager.h"

void AnimationSoundsEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_eventInfos", _eventInfos);
}

void AnimationSoundsEventHandler::OnEvent(const std::string& eventKey) {
  if (const EventInfo* info = FirstInfo(_eventInfos, eventKey))
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(info->Sound);
}
