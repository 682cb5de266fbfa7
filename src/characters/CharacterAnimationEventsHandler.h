#pragma once
// Sits on the animated model and hears its clips' events: the "Hit" moment of the attack
// clips is reported as OnAttack.
#include "core/Event.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/scene/Behaviour.h"

class CharacterAnimationEventsHandler : public engine::Behaviour, public engine::IAnimationEventReceiver {
  ENGINE_TYPE(CharacterAnimationEventsHandler)

 public:
  // The function name the attack clips use for their impact.
  static constexpr const char* HitEventName = "Hit";

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  // The attack clip reached its hit moment.
  void Hit();

  Event<> OnAttack;
};
