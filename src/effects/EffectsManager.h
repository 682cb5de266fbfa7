#pragma once
// Spawns particle effects from their spawn infos. Effect objects come from the object pools
// and go back to them after their lifetime (or when their handle releases them); a template
// effect appears at the spawn point, an effect authored in place appears where it was
// authored. Effects that must not follow their spawn point move under the default root.
#include <memory>
#include <unordered_map>

#include "core/SingletonComponent.h"
#include "effects/EffectSpawnInfo.h"
#include "effects/SpawnedEffect.h"

class EffectsManager : public SingletonComponent<EffectsManager> {
  ENGINE_TYPE(EffectsManager)

 public:
  static constexpr const char* MissingEffectMessage = "Can't find effect";

  // The current level's spawn root, or the manager's own transform when there is none.
  engine::Transform* DefaultTransform() const;

  // Null (with a warning) when the info has no effect.
  std::shared_ptr<SpawnedEffect> PlayEffect(const EffectSpawnInfo& info, engine::Transform* spawnTransform);
  // An effect nobody keeps a handle to. A shared info whose effect is one system that only
  // bursts at its start joins that effect's system under the default root (made on first
  // use, gone with the root); anything else is played as PlayEffect plays it.
  void EmitEffect(const EffectSpawnInfo& info, engine::Transform* spawnTransform);
  // Cancels the pending return and parks the effect now.
  void DestroyEffect(const std::shared_ptr<SpawnedEffect>& effect);
  // Parks the effect's object if it still exists and is not parked already.
  static void DestroyPermanently(SpawnedEffect* effect);

 private:
  engine::ParticleSystem* SharedSystem(engine::ParticleSystem* source);

  // Per effect template: the system its shared spawns join.
  std::unordered_map<const engine::ParticleSystem*, engine::Ref<engine::ParticleSystem>> _shared;
};
