#pragma once
// A handle to one spawned effect: move it, stop it, send it back to its pool early, or keep
// it longer. The object goes back to its pool once, whatever is called; after that the
// handle must not be used for the effect any more.
#include <memory>

#include "effects/EffectSpawnInfo.h"
#include "effects/ParticleContainer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Routine.h"

class SpawnedEffect : public std::enable_shared_from_this<SpawnedEffect> {
 public:
  SpawnedEffect(engine::ParticleSystem* effect, const EffectSpawnInfo& spawnInfo);

  // The spawned particle system; null once its object has been destroyed.
  engine::ParticleSystem* Effect() const { return _effect.Get(); }
  engine::GameObject* EffectObject() const;
  engine::Transform* EffectTransform() const;
  ::ParticleContainer* ParticleContainer() const { return _particleContainer.Get(); }
  const EffectSpawnInfo& SpawnInfo() const { return _spawnInfo; }
  bool IsDestroyed() const { return _isDestroyed; }
  // A return to the pool is scheduled.
  bool IsDestroyPending() const { return _destroyHandle.IsRunning(); }

  // Back to the pool on the next delayed-call tick.
  void DestroyEffectImmediate(bool shouldStopEffect = false);
  // Back to the pool after the spawn info's LifeTime.
  void DestroyEffect(bool shouldStopEffect = false);
  void DestroyEffect(float delay, bool shouldStopEffect = false);
  // Replaces any pending return with one after delay seconds (unscaled when the info says).
  void DestroyWithDelay(float delay);
  void CancelDestroy();
  // Detaches the effect from its spawn point: it keeps the source's world scale and moves
  // under the effects manager's default root.
  void SaveEffect(engine::ParticleSystem* sourceEffect);
  // Back to the pool now; only the first call does anything.
  void FinishDestroy();

 private:
  friend class EffectsManager;

  engine::Ref<engine::ParticleSystem> _effect;
  engine::Ref<::ParticleContainer> _particleContainer;
  engine::RoutineHandle _destroyHandle;
  EffectSpawnInfo _spawnInfo;
  bool _isDestroyed = false;
};
