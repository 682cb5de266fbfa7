#pragma once
// What a character needs from its ragdoll: letting the bones fall when it dies. The
// ragdoll controller implements it.
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"

class ICharacterRagdoll : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(ICharacterRagdoll)

 public:
  // false lets physics move the bones.
  virtual void SwitchKinematic(bool isKinematic) = 0;
};
