#include "characters/CharacterAnimationEventsHandler.h"

#include "platform/scene/TypeRegistry.h"

void CharacterAnimationEventsHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  // Footsteps and other markers belong to other listeners.
  if (event.functionName == HitEventName) Hit();
}

void CharacterAnimationEventsHandler::Hit() { OnAttack.Invoke(); }

ENGINE_REGISTER_COMPONENT(CharacterAnimationEventsHandler)
