#include "utils/MinMaxInt.h"

#include "platform/random/Random.h"
#include "utils/MathUtils.h"

int MinMaxInt::RandomValue() const { return engine::Random::Range(Min, Max); }

int MinMaxInt::Clamp(int value) const {
  // Same order of tests as the float clamp, so an inverted range behaves alike.
  if (value < Min) return Min;
  if (value > Max) return Max;
  return value;
}

int MinMaxInt::ValueByRatio(float ratio, ValueRoundType roundType) const {
  return MathUtils::RoundToInt(static_cast<float>(static_cast<long long>(Max) - Min) * ratio + static_cast<float>(Min), roundType);
}
