#pragma once
// An enemy that runs into the character it touched, and both die. The enemy suicide
// controller implements it.
#include "platform/scene/Behaviour.h"

class RunningCharacter;

class IEnemySuicide : public engine::Behaviour {
  ENGINE_TYPE(IEnemySuicide)

 public:
  virtual void Suicide(RunningCharacter* character) = 0;
};
