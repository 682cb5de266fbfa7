/*
 * Forwards spawn requests to the effects manager's instance and absorbs the missing cases: without
 * a spawner or a manager, Spawn returns null and Emit does nothing, so callers need no manager
 * check.
 */
#include "effects/EffectsUtils.h"

#include "effects/EffectSpawner.h"
#include "effects/EffectsManager.h"

std::shared_ptr<SpawnedEffect> EffectsUtils::Spawn(EffectSpawner* spawner) {
  if (!spawner) return nullptr;
  return Spawn(spawner->Info(), spawner->transform());
}

std::shared_ptr<SpawnedEffect> EffectsUtils::Spawn(const EffectSpawnInfo& info, engine::Transform* spawnTransform) {
  EffectsManager* manager = EffectsManager::Instance();
  return manager ? manager->PlayEffect(info, spawnTransform) : nullptr;
}

void EffectsUtils::Emit(EffectSpawner* spawner) {
  if (!spawner) return;
  if (EffectsManager* manager = EffectsManager::Instance()) manager->EmitEffect(spawner->Info(), spawner->transform());
}
