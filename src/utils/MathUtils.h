#pragma once
#include "utils/ValueRoundType.h"

class MathUtils {
 public:
  // RoundUp -> ceiling, RoundDown -> floor, Round -> nearest with halves to even
  // (2.5 -> 2, -1.5 -> -2). A value outside the int range saturates; NaN gives 0.
  static int RoundToInt(float value, ValueRoundType roundType = ValueRoundType::Round);
};
