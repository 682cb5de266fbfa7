#pragma once
// What a character needs from its health component: whether it lives, a forced kill of a
// given type, and the death notice. The health component implements it.
#include "characters/CharacterKillType.h"
#include "core/Event.h"
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"

class LocalCharacterSlicer;

class ICharacterHealth : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(ICharacterHealth)

 public:
  virtual bool IsAlive() const = 0;
  // Kills through the normal damage path: OnKilled is raised while the character lives.
  virtual void ForceKill(CharacterKillType killType) = 0;
  // The blade-cut side of the body, when it has one.
  virtual LocalCharacterSlicer* CharacterSlicerSampleFast() const { return nullptr; }

  // Raised once, when the health reaches zero.
  Event<> OnKilled;
};
