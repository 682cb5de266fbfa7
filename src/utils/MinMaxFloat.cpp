#include "utils/MinMaxFloat.h"

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/runtime/Log.h"

float MinMaxFloat::RandomValue() const { return engine::Random::Range(Min, Max); }

float MinMaxFloat::Clamp(float value) const { return engine::math::Clamp(value, Min, Max); }

float MinMaxFloat::ValueByRatio(float ratio) const { return Min + (Max - Min) * ratio; }

float MinMaxFloat::RatioByValue(float value) const {
  if (Max == Min) {
    // An authored range of zero width has no ratio; 0 keeps callers on the start.
    engine::Log::Warning("MinMaxFloat.RatioByValue: Min equals Max, ratio taken as 0");
    return 0.f;
  }
  return (value - Min) / (Max - Min);
}
