/*
 * Looks an animation key up in the reflected list and emits the effect of the matching entry.
 */
#include "effects/AnimationEffectEventHandler.h"

#include "effects/EffectsUtils.h"

void AnimationEffectEventHandler::Reflect(engine::Visitor& v) {
  AnimationEventHandler::Reflect(v);
  v("_eventInfos", _eventInfos);
}

void AnimationEffectEventHandler::OnEvent(const std::string& eventKey) {
  // If the first match has no spawner, a later entry with the same key is not tried.
  if (const EventInfo* info = FirstInfo(_eventInfos, eventKey))
    if (EffectSpawner* spawner = info->Effect.Get()) EffectsUtils::Emit(spawner);
}
