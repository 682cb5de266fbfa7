#pragma once
// Short-lived sparks, dust and confetti. A cycle lasts `duration` seconds and repeats when
// looping; during it particles come at `emissionRate` per second plus the bursts. Each
// particle starts at the object's position, moving inside a cone around the object's up axis
// with speed, size, colour and lifetime picked between the authored limits, then falls with
// `gravity`. Particles are simulated in world space on scaled game time (or real time when
// `useUnscaledTime`), headless as well as on screen, and drawn as camera-facing quads.
// The draws come from the system's own generator, started from `seed` at every Play(), so
// effects neither disturb nor depend on the game's random sequence.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Particle.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
  ENGINE_TYPE(ParticleSystem)

 public:
  void Reflect(Visitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts a new cycle from its beginning; a system already playing goes on as it is.
  void Play();
  // Stops emitting; the live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() {
    _particles.clear();
    _fresh.clear();
  }
  // Emits now, outside the cycle (capped by maxParticles).
  void Emit(int count);
  // Advances the simulation by `seconds` (what Update does with the frame time).
  void Simulate(float seconds);

  // Many short effects in one system: the particles a fresh Play() of this system would
  // emit at its start (the bursts at time 0, capped by maxParticles, from `seed`), but from
  // the given pose and living at most maxLifetime. They join at the next Simulate, after
  // the older ones have aged, as a system played now would emit them there. The system
  // itself need not play; its own cap does not apply to these.
  void EmitStartBurst(const Vector3& position, const Quaternion& rotation, float maxLifetime);

  // Between Play() and Stop(), or until a cycle that does not loop has ended and its last
  // particle died.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // The colour a particle is drawn with now (faded out over its life when fadeOut).
  Color DrawColor(const Particle& p) const;
  // The size it is drawn at now: its start size grown (or shrunk) towards endSizeScale
  // times that at the end of its life.
  float DrawSize(const Particle& p) const;

  // Authored values; tests and effects set them directly before Play().
  float duration = 5.f;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float emissionRate = 10.f;
  std::vector<ParticleBurst> bursts;
  float startLifetimeMin = 1.f, startLifetimeMax = 1.f;
  float startSpeedMin = 5.f, startSpeedMax = 5.f;
  float startSizeMin = 1.f, startSizeMax = 1.f;
  Color startColorMin = Color::White(), startColorMax = Color::White();
  Vector3 gravity{0.f, 0.f, 0.f};
  float coneAngle = 25.f;  // degrees from the up axis; 180 sprays in every direction
  int maxParticles = 1000;
  bool fadeOut = true;
  int seed = 1;
  // Look only: the camera-facing mesh each particle is drawn with ("Quad", or a soft disc
  // recipe for puffs of dust and smoke) and how its size changes over its life.
  std::string mesh = "Quad";
  float endSizeScale = 1.f;

 private:
  void EmitOne();
  // A particle drawn at the origin: its direction in the system's axes and its speed are
  // kept apart, so the velocity is the same product for every pose it is turned to.
  struct Drawn {
    Particle particle;
    Vector3 local{0.f, 1.f, 0.f};
    float speed = 0.f;
    Vector3 Velocity(const Quaternion& rotation) const { return (rotation * local) * speed; }
  };
  Drawn Draw(const Vector3& origin);
  float Random01();
  float RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }
  float SafeDuration();

  std::vector<Particle> _particles;
  // The start burst drawn once from `seed`, velocities in the system's own axes.
  std::vector<Drawn> _startBurst;
  bool _startBurstDrawn = false;
  std::vector<Particle> _fresh;  // emitted by EmitStartBurst, waiting for the next Simulate
  std::mt19937 _random{1u};
  double _cycleTime = 0;
  double _emitDebt = 0;
  bool _playing = false;
  bool _emitting = false;
  bool _reportedBadDuration = false;
};

}  // namespace engine
