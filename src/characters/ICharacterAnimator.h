#pragma once
// What a character and its mover need from its animator controller. The character
// animator controller implements it.
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"

class ICharacterAnimator : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(ICharacterAnimator)

 public:
  // The run cycle's "Speed" parameter.
  virtual void SetSpeed(float speed) = 0;
  // Stops animating; the ragdoll takes over.
  virtual void Kill() = 0;
};
