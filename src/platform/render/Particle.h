#pragma once
// One live particle of a particle system, in world space.
#include "platform/math/Math.h"

namespace engine {

struct Particle {
  Vector3 position{0.f};
  Vector3 velocity{0.f};
  Color color = Color::White();
  float size = 1.f;
  float age = 0.f;
  float lifetime = 1.f;

  float NormalizedAge() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

}  // namespace engine
