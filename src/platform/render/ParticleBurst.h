#pragma once
// A number of particles emitted at once at a moment of a particle system's cycle.
#include "platform/scene/Reflection.h"

namespace engine {

struct ParticleBurst {
  float time = 0.f;  // seconds from the start of the cycle
  int count = 10;

  void Reflect(Visitor& v) {
    v("time", time);
    v("count", count);
  }
};

}  // namespace engine
