#pragma once
// A group of particle systems that replay together (a burst that restarts on every hit).
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class Effect : public engine::Behaviour {
  ENGINE_TYPE(Effect)

 public:
  void Reflect(engine::Visitor& v) override;

  // Stops every system of the list, then plays it again with its children.
  void Replay();
  // The list becomes every particle system on this object and below it.
  void ReloadParticleSystems();
  const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const { return particleSystems; }

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};
