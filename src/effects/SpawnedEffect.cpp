/*
 * Carries one effect from spawn to return. The DestroyEffect variants lead to DestroyWithDelay,
 * which books FinishDestroy with the delay manager; FinishDestroy can also be called directly. The
 * _isDestroyed flag makes the return happen once, and _destroyHandle holds the single pending
 * call.
 */
#include "effects/SpawnedEffect.h"

#include "core/DelayManager.h"
#include "effects/EffectsManager.h"
#include "platform/scene/GameObject.h"

SpawnedEffect::SpawnedEffect(engine::ParticleSystem* effect, const EffectSpawnInfo& spawnInfo)
    : _effect(effect), _spawnInfo(spawnInfo) {
  if (effect) _particleContainer = effect->GetComponent<::ParticleContainer>();
}

engine::GameObject* SpawnedEffect::EffectObject() const {
  engine::ParticleSystem* effect = _effect.Get();
  return effect ? effect->gameObject() : nullptr;
}

engine::Transform* SpawnedEffect::EffectTransform() const {
  engine::ParticleSystem* effect = _effect.Get();
  return effect ? effect->transform() : nullptr;
}

void SpawnedEffect::DestroyEffectImmediate(bool shouldStopEffect) { DestroyEffect(0.f, shouldStopEffect); }

void SpawnedEffect::DestroyEffect(bool shouldStopEffect) { DestroyEffect(_spawnInfo.LifeTime, shouldStopEffect); }

void SpawnedEffect::DestroyEffect(float delay, bool shouldStopEffect) {
  if (shouldStopEffect)
    if (engine::ParticleSystem* effect = _effect.Get()) effect->Stop();
  DestroyWithDelay(delay);
}

void SpawnedEffect::DestroyWithDelay(float delay) {
  // Cancelling first means the newest delay wins: a call with 5 seconds followed by one with 2
  // returns the effect after 2.
  CancelDestroy();
  if (_isDestroyed) return;
  DelayManager* delays = DelayManager::Instance();
  // Without a delay manager nothing is scheduled, and the effect stays out until FinishDestroy is
  // called.
  if (!delays) return;
  // The pending call keeps the handle alive: callers may drop theirs right after spawning.
  auto callback = [self = shared_from_this()] { self->FinishDestroy(); };
  _destroyHandle = _spawnInfo.IsUnscaled ? delays->ExecuteInTimeUnscaled(delay, std::move(callback))
                                         : delays->ExecuteInTime(delay, std::move(callback));
}

void SpawnedEffect::CancelDestroy() {
  if (_destroyHandle)
    if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_destroyHandle);
  _destroyHandle = {};
}

void SpawnedEffect::SaveEffect(engine::ParticleSystem* sourceEffect) {
  engine::Transform* spawned = EffectTransform();
  if (!spawned || !sourceEffect) return;
  EffectsManager* manager = EffectsManager::Instance();
  spawned->SetParent(manager ? manager->DefaultTransform() : nullptr, true);
  // Set after the move, because a local scale is read against the new parent.
  spawned->SetLocalScale(sourceEffect->transform()->LossyScale());
}

void SpawnedEffect::FinishDestroy() {
  if (_isDestroyed) return;
  // Drops a return still waiting, so an early release does not leave a call that keeps this handle
  // alive.
  CancelDestroy();
  _isDestroyed = true;
  EffectsManager::DestroyPermanently(this);
}
