/*
 * Turns spawn infos into playing particle systems by one of two routes. PlayEffect takes an object
 * from the pools, wraps it in a handle that can schedule its return, then activates and plays it.
 * EmitEffect first tries to add a burst to one long-lived system per template, kept in _shared,
 * and falls back to PlayEffect when the info or the effect does not qualify. Returns run the other
 * way: a handle's FinishDestroy ends in DestroyPermanently, which gives the object back through
 * PoolUtils.
 */
#include "effects/EffectsManager.h"

#include "core/GameContainer.h"
#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "utils/ObjectsPool.h"
#include "utils/PoolManager.h"
#include "utils/PoolUtils.h"

engine::Transform* EffectsManager::DefaultTransform() const {
  if (GameContainer* container = GameContainer::Instance())
    if (engine::Transform* root = container->DefaultSpawnObjectsRoot()) return root;
  return transform();
}

std::shared_ptr<SpawnedEffect> EffectsManager::PlayEffect(const EffectSpawnInfo& info, engine::Transform* spawnTransform) {
  engine::ParticleSystem* source = info.SourceEffect.Get();
  if (!source) {
    engine::Log::Warning(MissingEffectMessage);
    return nullptr;
  }
  // A template appears at the spawn point and follows it; an effect authored in place
  // appears where it was authored, beside its hidden original.
  engine::Transform* sourceTransform = source->transform();
  engine::Transform* parent = sourceTransform->Parent();
  engine::Vector3 position = sourceTransform->Position();
  engine::Quaternion rotation = sourceTransform->Rotation();
  if (!parent) {
    parent = spawnTransform;
    position = spawnTransform ? spawnTransform->Position() : engine::math::Zero();
    rotation = spawnTransform ? spawnTransform->Rotation() : engine::math::Identity();
  }
  PoolManager* pools = PoolManager::Instance();
  engine::GameObject* spawned = pools ? pools->GetFromPool(source->gameObject(), position, rotation, parent) : nullptr;
  engine::ParticleSystem* effect = spawned ? spawned->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!effect) {
    engine::ComponentLog::Error(*this, "effect '" + source->Name() + "' could not be spawned");
    // An object without a particle system goes straight back, since no handle will exist to return
    // it later.
    if (spawned) PoolUtils::ReturnToPool(spawned);
    return nullptr;
  }
  // The handle must be owned by a shared_ptr before DestroyWithDelay runs, because that call uses
  // shared_from_this.
  auto handle = std::make_shared<SpawnedEffect>(effect, info);
  if (info.ShouldAutoDestroy) handle->DestroyWithDelay(info.LifeTime);
  spawned->SetActive(true);
  // Children play with it, as one effect.
  for (engine::ParticleSystem* system : spawned->GetComponentsInChildren<engine::ParticleSystem>()) system->Play();
  if (!info.UseSourceTransform) handle->SaveEffect(source);
  return handle;
}

namespace {

// Bursts once at its start, as a whole effect: its copies may share one system.
bool StartBurstOnly(const engine::ParticleSystem& system) {
  // Looping and steady emission depend on a copy's own running time, which one shared system
  // cannot give to each spawn.
  if (system.looping || system.emissionRate != 0.f || system.playOnAwake || system.bursts.empty()) return false;
  for (const engine::ParticleBurst& burst : system.bursts)
    if (burst.time != 0.f) return false;
  const engine::GameObject* go = system.gameObject();
  // Children would be left out of a shared burst, as EmitStartBurst is called on this one system.
  if (!go || go->transform()->ChildCount() != 0) return false;
  // Counted in place: this runs for every footstep of a crowd.
  int systems = 0;
  for (const engine::Component* c : go->Components()) systems += dynamic_cast<const engine::ParticleSystem*>(c) != nullptr;
  // The system itself is among the counted components, so 1 means there is no other on the object.
  return systems == 1;
}

}  // namespace

void EffectsManager::EmitEffect(const EffectSpawnInfo& info, engine::Transform* spawnTransform) {
  engine::ParticleSystem* source = info.SourceEffect.Get();
  // Sharing is refused where one system cannot stand in for a copy: an effect without auto-destroy
  // has no fixed lifetime, one using the source transform has to follow its spawn point, and one
  // with a parent is placed where it was authored.
  const bool shareable = source && info.Shared && info.ShouldAutoDestroy && !info.UseSourceTransform &&
                         !source->transform()->Parent() && StartBurstOnly(*source);
  engine::ParticleSystem* shared = shareable ? SharedSystem(source) : nullptr;
  // Also reached when the shared copy could not be made, so the effect still plays from the pool.
  if (!shared) {
    PlayEffect(info, spawnTransform);
    return;
  }
  shared->EmitStartBurst(spawnTransform ? spawnTransform->Position() : engine::math::Zero(),
                         spawnTransform ? spawnTransform->Rotation() : engine::math::Identity(), info.LifeTime);
}

engine::ParticleSystem* EffectsManager::SharedSystem(engine::ParticleSystem* source) {
  engine::Transform* root = DefaultTransform();
  auto found = _shared.find(source);
  if (found != _shared.end()) {
    engine::ParticleSystem* system = found->second.Get();
    // A cached system counts only while it exists and hangs under the current default root; after
    // a change of root a new copy takes over the entry.
    if (system && system->transform()->Parent() == root) return system;
  }
  engine::GameObject* copy = engine::Object::Instantiate(source->gameObject(), root, false);
  engine::ParticleSystem* system = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!system) {
    engine::ComponentLog::Error(*this, "effect '" + source->Name() + "' could not be shared");
    if (copy) engine::Object::Destroy(copy);
    return nullptr;
  }
  copy->SetName(source->Name() + "Shared");
  // The copy rests at the root's origin because each burst brings its own position and rotation.
  copy->transform()->SetLocalPosition(engine::math::Zero());
  copy->transform()->SetLocalRotation(engine::math::Identity());
  _shared[source] = system;
  return system;
}

void EffectsManager::DestroyEffect(const std::shared_ptr<SpawnedEffect>& effect) {
  if (effect) effect->FinishDestroy();
}

void EffectsManager::DestroyPermanently(SpawnedEffect* effect) {
  engine::GameObject* object = effect ? effect->EffectObject() : nullptr;
  if (!object) return;
  // Parked objects are inactive under their pool; parking one twice would hand it out twice.
  engine::Transform* holder = object->transform()->Parent();
  // Both signs are needed: an effect that was merely hidden while in use is inactive too, but its
  // parent has no ObjectsPool, so it still goes back.
  if (!object->ActiveSelf() && holder && holder->gameObject()->GetComponent<ObjectsPool>()) return;
  PoolUtils::ReturnToPool(object);
}
