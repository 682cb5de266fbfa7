#include "characters/CharacterAnimationEventsHandler.h"

void CharacterAnimationEventsHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  // Footsteps and other markers belong to other listeners.
  if (event.functionName == HitEventName) Hit();
}

void CharacterAnimationEventsHandler::Hit() { OnAttack.Invoke(); }
