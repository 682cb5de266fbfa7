/*
 * Rounds a float in double precision and saturates the result before the cast to int.
 */
#include "utils/MathUtils.h"

#include <cmath>
#include <limits>

#include "platform/math/Math.h"
#include "platform/runtime/Log.h"

int MathUtils::RoundToInt(float value, ValueRoundType roundType) {
  // NaN has to leave here: both range comparisons below are false for it, so it would reach the
  // cast.
  if (std::isnan(value)) {
    engine::Log::Warning("MathUtils.RoundToInt: NaN rounded to 0");
    return 0;
  }
  double rounded;
  switch (roundType) {
    case ValueRoundType::RoundUp:
      rounded = std::ceil(static_cast<double>(value));
      break;
    case ValueRoundType::RoundDown:
      rounded = std::floor(static_cast<double>(value));
      break;
    default:
      rounded = std::nearbyint(static_cast<double>(value));
      break;
  }
  // Converting an out-of-range value to int is undefined, so saturate first.
  constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
  // Exact as a double; as a float 2147483647 would become 2147483648 and let that value through to
  // the cast.
  constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
  if (rounded < lo || rounded > hi) {
    engine::Log::Warning("MathUtils.RoundToInt: value outside the int range, saturated");
    return rounded < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(rounded);
}
