#pragma once
// The particles of a completed moment (the win confetti), reachable from anywhere through
// the one created last.
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class CompleteParticles : public engine::Behaviour {
  ENGINE_TYPE(CompleteParticles)

 public:
  static CompleteParticles* Instance() { return _instance.Get(); }

  void Reflect(engine::Visitor& v) override;
  // Plays or stops the particle system, when one is set.
  void SetActiveParticles(bool isEnable);
  engine::ParticleSystem* Particle() const { return particle.Get(); }

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<CompleteParticles> _instance;
  engine::Ref<engine::ParticleSystem> particle;
};
