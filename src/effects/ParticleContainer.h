#pragma once
// Lists the particle systems of a spawned effect so its users can tint or stop them all.
// An empty list is filled with the systems below the object when it wakes.
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class ParticleContainer : public engine::Behaviour {
  ENGINE_TYPE(ParticleContainer)

 public:
  void Reflect(engine::Visitor& v) override;

  const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return _particles; }
  // The list becomes every particle system below this object (its own included).
  void Reset();

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};
