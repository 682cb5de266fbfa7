#pragma once
// Placed where an effect should appear: holds the spawn info and how to pre-fill the effect's
// pool. An effect authored in place (a child of the spawner's object) is hidden when the
// spawner wakes and becomes the template its copies are made from.
#include "effects/EffectSpawnInfo.h"
#include "platform/scene/Behaviour.h"
#include "utils/PoolInitializeInfo.h"

class EffectSpawner : public engine::Behaviour {
  ENGINE_TYPE(EffectSpawner)

 public:
  void Reflect(engine::Visitor& v) override;

  // Callers may swap the source effect before spawning (colour-specific particles).
  EffectSpawnInfo& Info() { return info; }
  const EffectSpawnInfo& Info() const { return info; }
  const PoolInitializeInfo& PoolInfo() const { return poolInitializeInfo; }

 protected:
  void Awake() override;

 private:
  EffectSpawnInfo info;
  PoolInitializeInfo poolInitializeInfo = PoolInitializeInfo::Default();
};
