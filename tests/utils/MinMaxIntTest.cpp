/*
 * Checks an integer range in three uses: drawing a random value, clamping, and picking a value by
 * ratio. The random draw leaves out Max, while clamping can return it. Draws come from a shared
 * generator, so the test seeds it first to get a repeatable sequence.
 */
#include "utils/MinMaxInt.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/random/Random.h"

namespace {

TEST(MinMaxInt, RandomValueOfOneToThreeDrawsOnlyOneAndTwo) {
  engine::Random::InitState(17);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert((MinMaxInt{1, 3}).RandomValue());
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(MinMaxInt, RandomValueOfAnEmptyRangeIsMin) {
  EXPECT_EQ((MinMaxInt{4, 4}).RandomValue(), 4);
  // A reversed range counts as empty too, so the draw falls back to Min.
  EXPECT_EQ((MinMaxInt{4, 1}).RandomValue(), 4);
}

TEST(MinMaxInt, ClampKeepsValuesInsideTheRange) {
  MinMaxInt range{-2, 5};
  EXPECT_EQ(range.Clamp(-7), -2);
  EXPECT_EQ(range.Clamp(3), 3);
  EXPECT_EQ(range.Clamp(5), 5);
  EXPECT_EQ(range.Clamp(6), 5);
}

TEST(MinMaxInt, ValueByRatioRoundsAsAsked) {
  struct Case {
    MinMaxInt range;
    float ratio;
    ValueRoundType type;
    int expected;
  };
  // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4. RoundDown goes toward minus infinity,
  // so -4 + 0.3 * 8 = -1.6 gives -2. The ratio is not clamped, and a reversed range counts down:
  // 20 - 2.6 = 17.4 rounds up to 18.
  const Case cases[] = {
      {{0, 10}, 0.25f, ValueRoundType::Round, 2},     {{0, 10}, 0.25f, ValueRoundType::RoundUp, 3},
      {{0, 10}, 0.25f, ValueRoundType::RoundDown, 2}, {{0, 10}, 0.35f, ValueRoundType::Round, 4},
      {{10, 20}, 0.5f, ValueRoundType::Round, 15},    {{10, 20}, 1.f, ValueRoundType::Round, 20},
      {{-4, 4}, 0.3f, ValueRoundType::RoundDown, -2}, {{0, 10}, 1.5f, ValueRoundType::Round, 15},
      {{20, 10}, 0.26f, ValueRoundType::RoundUp, 18},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.range.ValueByRatio(c.ratio, c.type), c.expected)
        << c.range.Min << ".." << c.range.Max << " at " << c.ratio;
  EXPECT_EQ((MinMaxInt{0, 10}).ValueByRatio(0.25f), 2);
}

}  // namespace
