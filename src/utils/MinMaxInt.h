#pragma once
#include "utils/ValueRoundType.h"

// An int range authored on settings.
struct MinMaxInt {
  int Min = 0;
  int Max = 0;

  // Uniform in [Min, Max), upper end excluded; Min when Max <= Min.
  int RandomValue() const;
  int Clamp(int value) const;
  // MathUtils::RoundToInt((Max - Min) * ratio + Min, roundType).
  int ValueByRatio(float ratio, ValueRoundType roundType = ValueRoundType::Round) const;

  bool operator==(const MinMaxInt&) const = default;
};
