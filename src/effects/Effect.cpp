/*
 * Restarts the particle systems in a list that is either reflected in or rebuilt from the object's
 * hierarchy.
 */
#include "effects/Effect.h"

#include "platform/scene/GameObject.h"

void Effect::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("particleSystems", particleSystems);
}

void Effect::Replay() {
  for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems) {
    engine::ParticleSystem* system = ref.Get();
    if (!system) continue;
    system->Stop();
    // Children are played even when they are not in the list; a listed child is also stopped and
    // played on its own turn.
    for (engine::ParticleSystem* part : system->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) part->Play();
  }
}

void Effect::ReloadParticleSystems() {
  particleSystems.clear();
  for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particleSystems.emplace_back(system);
}
