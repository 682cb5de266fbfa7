#pragma once
// Anything hazards, bullets and punches can hurt.
#include "characters/CharacterKillType.h"
#include "characters/DamageInfo.h"

class IDamagedObject {
 public:
  virtual ~IDamagedObject() = default;
  // False when the object could not take the hit (already dead).
  virtual bool TryDamage(const DamageInfo& info) = 0;
  virtual void ForceKill(CharacterKillType killType) = 0;
};
