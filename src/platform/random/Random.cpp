#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {

namespace {
std::mt19937* g_source = nullptr;
}  // namespace

std::mt19937& Random::Engine() {
  static std::mt19937 engine(DefaultSeed);
  return g_source ? *g_source : engine;
}

void Random::SetSource(std::mt19937* source) { g_source = source; }
bool Random::HasSource() { return g_source != nullptr; }

void Random::InitState(uint32_t seed) {
  g_source = nullptr;
  Engine().seed(seed);
}

float Random::Value() {
  // Dividing by the largest output (not by 2^32) lets both 0 and 1 come out.
  double unit = static_cast<double>(Engine()()) / 4294967295.0;
  return static_cast<float>(unit);
}

float Random::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    Log::Warning("Random.Range: the bounds must be finite numbers; returning the lower bound");
    return std::isfinite(min) ? min : (std::isfinite(max) ? max : 0.f);
  }
  double lo = min, hi = max;
  double value = lo + (hi - lo) * static_cast<double>(Value());
  // Rounding back to float must not step outside the range.
  float result = static_cast<float>(value);
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

uint32_t Random::Below(uint64_t bound) {
  // Rejecting the top partial block keeps every value equally likely.
  constexpr uint64_t outputs = uint64_t{1} << 32;
  uint64_t limit = outputs - outputs % bound;
  uint64_t draw;
  do {
    draw = Engine()();
  } while (draw >= limit);
  return static_cast<uint32_t>(draw % bound);
}

}  // namespace engine
