/*
 * Checks the static engine::Random generator: exact values for a known seed, the bounds and spread
 * of float and int draws, and the answers to degenerate or non-finite bounds. The generator state
 * is shared, so tests whose outcome hangs on the sequence call InitState first and do not depend
 * on test order. The unseeded tests expect results fixed by their arguments alone.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/runtime/Log.h"

namespace {

using engine::Random;

// Seed 5489 makes the standard mt19937 emit 3499211612, 581869302, 3890346734, 3586334585
// (fixed by the C++ standard); divided by 2^32 - 1 they give these values.
TEST(Random, ValueFollowsTheStandardGeneratorOnEveryMachine) {
  Random::InitState(5489u);
  for (float expected : {0.81472369f, 0.13547700f, 0.90579193f, 0.83500859f})
    EXPECT_FLOAT_EQ(Random::Value(), expected);
}

TEST(Random, IntRangeDoesNotDependOnTheStandardLibraryDistributions) {
  // 3499211612 % 10 = 2, 581869302 % 10 = 2, 3890346734 % 10 = 4, 3586334585 % 10 = 5:
  // none of them falls in the rejected top block of 2^32.
  Random::InitState(5489u);
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(Random::Range(0, 10));
  EXPECT_EQ(draws, (std::vector<int>{2, 2, 4, 5}));
  Random::InitState(5489u);
  EXPECT_EQ(Random::Range(100, 110), 102);
}

TEST(Random, TheSameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
  // Interleaves the three kinds of draw, 60 values in all, so a call that kept state outside the
  // seeded generator could make the two runs for seed 42 differ.
  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(Random::Value());
      values.push_back(Random::Range(-3.f, 7.f));
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
    }
    return values;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(Random, ValueStaysInTheUnitIntervalAndSpreadsOverIt) {
  Random::InitState(7);
  // Each starts at the opposite end so that the first draw can replace it. The chance that none of
  // 20000 even draws falls below 0.001 is about e^-20.
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(Random, FloatRangeStaysWithinItsBoundsInEitherOrder) {
  struct Case {
    float a, b;
  };
  // Near 1e6 floats are 0.0625 apart, so that case has just 17 representable values and rounding
  // could step past a bound.
  for (Case c : {Case{-2.f, 3.f}, Case{3.f, -2.f}, Case{1e6f, 1e6f + 1.f}, Case{0.f, 1e-6f}}) {
    Random::InitState(11);
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo) << c.a << ".." << c.b;
      ASSERT_LE(v, hi) << c.a << ".." << c.b;
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // One percent of the width: for -2..3 the lowest draw must reach -1.95 and the highest 2.95.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
  }
}

TEST(Random, FloatRangeOfOneValueGivesThatValue) {
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeWithNonFiniteBoundsWarnsAndStaysFinite) {
  engine::LogCapture log;
  EXPECT_EQ(Random::Range(NAN, 4.f), 4.f);
  EXPECT_EQ(Random::Range(1.f, INFINITY), 1.f);
  EXPECT_EQ(log.Count("Random.Range"), 2);
}

TEST(Random, IntRangeExcludesTheUpperEndAndReachesEveryOtherValue) {
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, IntRangeWithoutRoomReturnsTheLowerEnd) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed int bounds give the first argument, unlike the float overload, which accepts either
  // order.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(7, 8), 7);
}

TEST(Random, IntRangeOverTheWholeIntSpanDoesNotOverflow) {
  Random::InitState(9);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width, INT_MAX - INT_MIN = 2^32 - 1, does not fit in an int.
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(Random, IntRangeIsEvenlySpread) {
  // A modulo without rejection or an off-by-one bucket shows up as a skewed count here.
  Random::InitState(21);
  int counts[6] = {};
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
  // Each bucket expects 60000 / 6 = 10000 hits with a standard deviation near 91, so 400 leaves
  // over four deviations of room.
  for (int c : counts) EXPECT_NEAR(c, draws / 6, 400);
}

}  // namespace
