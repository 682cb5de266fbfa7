#pragma once
// What a character needs from its ragdoll: letting the bones fall when it dies, and the
// push of the killing hit. The ragdoll controller implements it.
#include "core/IFullInititable.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class ICharacterRagdoll : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(ICharacterRagdoll)

 public:
  // false lets physics move the bones.
  virtual void SwitchKinematic(bool isKinematic) = 0;
  // The push of the hit that killed the character.
  virtual void AddForce(const engine::Vector3& force) = 0;
};
