/*
 * Simulate drives the effect: it ages and moves live particles, removes the dead, takes in those
 * waiting in _fresh, then walks the emission cycle, so new particles start at age zero. Play
 * rewinds the cycle and reseeds the generator. Cycle emission and start bursts both get their
 * random values from Draw, which keeps them alike for the same seed.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

namespace engine {

void ParticleSystem::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("useUnscaledTime", useUnscaledTime);
  v("emissionRate", emissionRate);
  v("bursts", bursts);
  v("startLifetimeMin", startLifetimeMin);
  v("startLifetimeMax", startLifetimeMax);
  v("startSpeedMin", startSpeedMin);
  v("startSpeedMax", startSpeedMax);
  v("startSizeMin", startSizeMin);
  v("startSizeMax", startSizeMax);
  v("startColorMin", startColorMin);
  v("startColorMax", startColorMax);
  v("gravity", gravity);
  v("coneAngle", coneAngle);
  v("maxParticles", maxParticles);
  v("fadeOut", fadeOut);
  v("seed", seed);
  v("mesh", mesh);
  v("endSizeScale", endSizeScale);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Enabled(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
  RenderRegistry::Disabled(this);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Play() {
  // A system that has stopped emitting but still has live particles counts as playing, so this
  // does nothing until they die or Stop is called.
  if (_playing) return;
  _playing = true;
  _emitting = true;
  _cycleTime = 0;
  _emitDebt = 0;
  _random.seed(static_cast<uint32_t>(seed));
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

// The shift leaves 24 bits, which a float holds exactly, and 16777215 is the largest such value,
// so the result runs from 0 to 1 with both ends included.
float ParticleSystem::Random01() {
  // Computed from the raw 32-bit output so the sequence is the same with every standard library.
  return static_cast<float>(_random() >> 8) * (1.f / 16777215.f);
}

float ParticleSystem::SafeDuration() {
  if (std::isfinite(duration) && duration > 0.f) return duration;
  if (!_reportedBadDuration) {
    _reportedBadDuration = true;
    Log::Warning("ParticleSystem \"" + Name() + "\": duration " + std::to_string(duration) +
                 " must be positive, 5 s used");
  }
  return 5.f;
}

void ParticleSystem::EmitOne() {
  // Checked before drawing, so a particle refused by the cap uses up no random numbers.
  if (static_cast<int>(_particles.size()) >= std::max(maxParticles, 0)) return;
  const Transform* t = transform();
  Drawn drawn = Draw(t ? t->Position() : Vector3(0));
  Particle& p = drawn.particle;
  p.velocity = t ? drawn.Velocity(t->Rotation()) : drawn.local * drawn.speed;
  if (!(p.lifetime > 0.f)) return;  // a particle that never lives is never shown
  _particles.push_back(p);
}

// The order of the random draws is part of the result: direction, speed, size, lifetime, colour.
// Reordering them, or skipping one when its limits are equal, changes what every seed looks like.
ParticleSystem::Drawn ParticleSystem::Draw(const Vector3& origin) {
  Drawn drawn;
  Particle& p = drawn.particle;
  p.position = origin;
  // A direction inside the cone around up: uniform over the cone's cap of the unit sphere.
  const float angle = math::Clamp(std::isfinite(coneAngle) ? coneAngle : 0.f, 0.f, 180.f) * math::Deg2Rad;
  // Equal steps in the cosine cover equal areas of the sphere. An angle of 0 gives 1, straight up;
  // 180 gives -1 to 1, every direction.
  const float cosTheta = RandomRange(std::cos(angle), 1.f);
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = RandomRange(0.f, 2.f * 3.14159265f);
  drawn.local = Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
  drawn.speed = RandomRange(startSpeedMin, startSpeedMax);
  p.size = std::max(0.f, RandomRange(startSizeMin, startSizeMax));
  p.lifetime = RandomRange(startLifetimeMin, startLifetimeMax);
  const float c = Random01();
  p.color = math::Lerp(startColorMin, startColorMax, c);
  return drawn;
}

// The burst is fixed at the first call, so the seed, bursts and start limits must be set before
// it; later changes do not reach it.
void ParticleSystem::EmitStartBurst(const Vector3& position, const Quaternion& rotation, float maxLifetime) {
  if (!_startBurstDrawn) {
    // Every start burst draws the same numbers, so they are drawn once, along the axes.
    _startBurstDrawn = true;
    // The generator is put back afterwards, so a cycle already playing continues its own sequence
    // undisturbed.
    const std::mt19937 kept = _random;
    _random.seed(static_cast<uint32_t>(seed));
    int count = 0;
    for (const ParticleBurst& burst : bursts)
      if (burst.time == 0.f) count += std::max(burst.count, 0);
    count = std::min(count, std::max(maxParticles, 0));
    for (int i = 0; i < count; ++i) {
      Drawn drawn = Draw(Vector3(0));
      if (drawn.particle.lifetime > 0.f) _startBurst.push_back(drawn);
    }
    _random = kept;
  }
  for (const Drawn& drawn : _startBurst) {
    Particle p = drawn.particle;
    p.position = position;
    p.velocity = drawn.Velocity(rotation);
    p.lifetime = std::min(p.lifetime, maxLifetime);
    if (p.lifetime > 0.f) _fresh.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.f) return;
  // Existing particles age first, so a particle lives exactly its lifetime of frames.
  for (Particle& p : _particles) {
    p.age += seconds;
    // Velocity changes before position: from rest, a gravity of -10 over 0.1 s gives a velocity of
    // -1 and a move of -0.1.
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   _particles.end());
  // These join without a cap check, but they count towards the cap for the cycle's emission below.
  _particles.insert(_particles.end(), _fresh.begin(), _fresh.end());
  _fresh.clear();

  const double length = SafeDuration();
  const double rate = std::isfinite(emissionRate) ? std::max(0.f, emissionRate) : 0.f;
  double remaining = seconds;
  while (_emitting && remaining > 0) {
    // A long frame is split at the cycle's end: with a duration of 1 s, 0.8 s gone and 0.5 s to
    // simulate, the steps are 0.2 and 0.3.
    const double step = std::min(remaining, length - _cycleTime);
    const double from = _cycleTime, to = _cycleTime + step;
    // The start is included and the end is not, so a burst on the border between two steps fires
    // once.
    for (const ParticleBurst& burst : bursts)
      if (burst.time >= from && burst.time < to) Emit(burst.count);
    _emitDebt += rate * step;
    // Fractions of a particle carry over: at 10 per second, steps of 0.05 s emit one every second
    // step. The small tolerance keeps rounding from delaying a particle, and the max below stops
    // it leaving a negative debt.
    const int due = static_cast<int>(std::floor(_emitDebt + 1e-9));
    _emitDebt = std::max(0.0, _emitDebt - due);
    Emit(due);
    _cycleTime = to;
    remaining -= step;
    if (_cycleTime >= length - 1e-9) {
      if (looping) {
        _cycleTime = 0;
      } else {
        _emitting = false;
      }
    }
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

// A size of 2 with an endSizeScale of 0.5 is drawn at 1.5 halfway through its life.
float ParticleSystem::DrawSize(const Particle& p) const {
  const float end = std::isfinite(endSizeScale) ? std::max(endSizeScale, 0.f) : 1.f;
  return p.size * (1.f + (end - 1.f) * math::Clamp01(p.NormalizedAge()));
}

Color ParticleSystem::DrawColor(const Particle& p) const {
  Color c = p.color;
  if (fadeOut) c.a *= math::Clamp01(1.f - p.NormalizedAge());
  return c;
}

}  // namespace engine
