#pragma once
// What a running character and its behaviour plug-ins need from its collision controller:
// the collision state, the report of touching another character, and the recruit volume
// switch. The character collision controller implements it.
#include "characters/ChartacterCollisionState.h"
#include "core/Event.h"
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"

class RunningCharacter;

class ICharacterCollision : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(ICharacterCollision)

 public:
  virtual ChartacterCollisionState CharacterCollisionState() const = 0;
  virtual void SetCharacterCollisionState(ChartacterCollisionState state) = 0;
  // Enables or disables the character's own recruit volume.
  virtual void SwitchRecruitAvailability(bool isAvailable) = 0;

  // The other character this one touched (a neutral runner, or a crowd member for an enemy).
  Event<RunningCharacter*> OnCollisionWithCharacter;
};
