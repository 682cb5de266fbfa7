/*
 * Checks a float range: conversion between ratio and value, clamping, and random draws.
 */
#include "utils/MinMaxFloat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/random/Random.h"
#include "platform/runtime/Log.h"

namespace {

TEST(MinMaxFloat, RatioConversionsGoBothWaysWithoutClamping) {
  struct Case {
    MinMaxFloat range;
    float ratio, value;
  };
  // The value is Min + ratio * (Max - Min), so 1.5 in 2..6 gives 8. A reversed range works too: 10
  // + 0.25 * (0 - 10) = 7.5.
  const Case cases[] = {
      {{2.f, 6.f}, 0.f, 2.f},  {{2.f, 6.f}, 1.f, 6.f},   {{2.f, 6.f}, 0.25f, 3.f},
      {{2.f, 6.f}, 1.5f, 8.f}, {{2.f, 6.f}, -0.5f, 0.f}, {{10.f, 0.f}, 0.25f, 7.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.range.ValueByRatio(c.ratio), c.value) << c.range.Min << ".." << c.range.Max;
    EXPECT_FLOAT_EQ(c.range.RatioByValue(c.value), c.ratio) << c.range.Min << ".." << c.range.Max;
  }
}

TEST(MinMaxFloat, RatioOfAnEmptyRangeWarnsAndGivesZero) {
  engine::LogCapture log;
  // The width is zero here, so the ratio would need a division by zero.
  EXPECT_EQ((MinMaxFloat{3.f, 3.f}).RatioByValue(5.f), 0.f);
  EXPECT_TRUE(log.Contains("Min equals Max"));
}

TEST(MinMaxFloat, ClampKeepsValuesInsideTheRange) {
  MinMaxFloat range{-1.f, 2.f};
  EXPECT_EQ(range.Clamp(-3.f), -1.f);
  EXPECT_EQ(range.Clamp(0.5f), 0.5f);
  EXPECT_EQ(range.Clamp(9.f), 2.f);
}

TEST(MinMaxFloat, RandomValueCoversTheWholeRangeAndNothingElse) {
  engine::Random::InitState(5);
  MinMaxFloat range{1.f, 2.f};
  // Each starts at the opposite end, so the draws pull them outwards.
  float lo = 2.f, hi = 1.f;
  for (int i = 0; i < 5000; ++i) {
    float v = range.RandomValue();
    ASSERT_GE(v, 1.f);
    ASSERT_LE(v, 2.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // About 50 of the 5000 draws should fall in each outer hundredth.
  EXPECT_LT(lo, 1.01f);
  EXPECT_GT(hi, 1.99f);
  EXPECT_EQ((MinMaxFloat{4.f, 4.f}).RandomValue(), 4.f);
}

}  // namespace
