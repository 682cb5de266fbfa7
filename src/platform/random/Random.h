#pragma once
// The engine's one uniform random generator. Every random draw of the game goes through it,
// so a run is reproducible: it starts from a fixed seed, and --seed (or a test) reseeds it.
// The draws are computed here from the raw generator output instead of the standard
// distributions, whose results differ between standard libraries: the same seed gives the
// same numbers on every machine. Main thread only.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static constexpr uint32_t DefaultSeed = 5489u;

  // Restarts the sequence from `seed`.
  static void InitState(uint32_t seed);

  // While set, every draw comes from this generator instead of the game's own, so picks made
  // apart from play (in a shop) leave the levels' sequence where it was. Null goes back to
  // the game's generator; the owner clears it before the generator goes.
  static void SetSource(std::mt19937* source);
  static bool HasSource();

  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform in [min, max], both ends included; the arguments may come in either order.
  static float Range(float min, float max);
  // Uniform in [min, max), upper end excluded; min when max <= min.
  static int Range(int min, int max);

 private:
  // Unbiased uniform in [0, bound) for 0 < bound <= 2^32.
  static uint32_t Below(uint64_t bound);
  static std::mt19937& Engine();
};

}  // namespace engine
