#pragma once
// The one way game code spawns effects.
#include <memory>

#include "effects/EffectSpawnInfo.h"
#include "effects/SpawnedEffect.h"

class EffectSpawner;

class EffectsUtils {
 public:
  // The spawner's info at the spawner's transform; null for no spawner.
  static std::shared_ptr<SpawnedEffect> Spawn(EffectSpawner* spawner);
  static std::shared_ptr<SpawnedEffect> Spawn(const EffectSpawnInfo& info, engine::Transform* spawnTransform = nullptr);
  // The same without a handle, so a shared info may join its effect's shared system.
  static void Emit(EffectSpawner* spawner);
};
