/*
 * Publishes itself as the shared instance on waking, and plays or stops its particle system on
 * request.
 */
#include "effects/CompleteParticles.h"

void CompleteParticles::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("particle", particle);
}

void CompleteParticles::Awake() {
  Behaviour::Awake();
  // A later Awake takes the place of the earlier instance.
  _instance = this;
}

void CompleteParticles::SetActiveParticles(bool isEnable) {
  engine::ParticleSystem* system = particle.Get();
  if (!system) return;
  if (isEnable) system->Play();
  else system->Stop();
}
