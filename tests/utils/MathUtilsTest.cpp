/*
 * Checks the conversion of a float to an int under each rounding type, including halves, negative
 * values and input that no int can hold.
 */
#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/runtime/Log.h"

namespace {

struct RoundCase {
  float value;
  ValueRoundType type;
  int expected;
};

TEST(MathUtils, RoundToIntFollowsTheChosenDirection) {
  // Round takes halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. RoundUp and
  // RoundDown follow the number line, not the magnitude, so -2.5 becomes -2 and -3.
  const RoundCase cases[] = {
      {2.5f, ValueRoundType::Round, 2},      {2.5f, ValueRoundType::RoundUp, 3},
      {2.5f, ValueRoundType::RoundDown, 2},  {-1.5f, ValueRoundType::Round, -2},
      {3.5f, ValueRoundType::Round, 4},      {0.5f, ValueRoundType::Round, 0},
      {2.4f, ValueRoundType::Round, 2},      {2.6f, ValueRoundType::Round, 3},
      {2.01f, ValueRoundType::RoundUp, 3},   {2.99f, ValueRoundType::RoundDown, 2},
      {-2.5f, ValueRoundType::RoundUp, -2},  {-2.5f, ValueRoundType::RoundDown, -3},
      {-0.2f, ValueRoundType::RoundDown, -1}, {4.f, ValueRoundType::RoundUp, 4},
      {4.f, ValueRoundType::RoundDown, 4},
  };
  for (const RoundCase& c : cases)
    EXPECT_EQ(MathUtils::RoundToInt(c.value, c.type), c.expected)
        << c.value << " with type " << static_cast<int>(c.type);
}

TEST(MathUtils, RoundToIntDefaultsToRoundingHalvesToEven) {
  EXPECT_EQ(MathUtils::RoundToInt(2.5f), 2);
  EXPECT_EQ(MathUtils::RoundToInt(5.5f), 6);
}

TEST(MathUtils, RoundToIntOfUnrepresentableValuesWarnsAndStaysSafe) {
  engine::LogCapture log;
  // Converting NaN or an out-of-range float to int is undefined in C++, so these inputs get fixed
  // results and one message each.
  EXPECT_EQ(MathUtils::RoundToInt(NAN), 0);
  EXPECT_EQ(MathUtils::RoundToInt(1e20f, ValueRoundType::RoundUp), INT_MAX);
  EXPECT_EQ(MathUtils::RoundToInt(-1e20f, ValueRoundType::RoundDown), INT_MIN);
  EXPECT_EQ(log.Count("MathUtils.RoundToInt"), 3);
}

}  // namespace
