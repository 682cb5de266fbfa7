/*
 * Keeps a list set through reflection as it is, and gathers one from the hierarchy at wake-up only
 * when that list is empty.
 */
#include "effects/ParticleContainer.h"

#include "platform/scene/GameObject.h"

void ParticleContainer::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_particles", _particles);
}

void ParticleContainer::Awake() {
  Behaviour::Awake();
  if (_particles.empty()) Reset();
}

void ParticleContainer::Reset() {
  _particles.clear();
  for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    _particles.emplace_back(system);
}
