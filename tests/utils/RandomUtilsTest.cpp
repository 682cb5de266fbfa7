/*
 * Checks a random coin flip built on the shared engine generator, seeded for repeatable draws.
 */
#include "utils/RandomUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/random/Random.h"

namespace {

TEST(RandomUtils, RandomBoolIsAFairCoin) {
  engine::Random::InitState(99);
  int trues = 0;
  const int draws = 10000;
  for (int i = 0; i < draws; ++i) trues += RandomUtils::RandomBool() ? 1 : 0;
  // The standard deviation for 10000 fair flips is 50, so 200 allows four deviations around 5000.
  EXPECT_NEAR(trues, draws / 2, 200);
}

TEST(RandomUtils, RandomBoolIsTheZeroOfAnIntDraw) {
  engine::Random::InitState(123);
  std::vector<bool> coins;
  for (int i = 0; i < 32; ++i) coins.push_back(RandomUtils::RandomBool());
  // Reseeding replays the sequence, which matches only if each flip uses exactly one draw.
  engine::Random::InitState(123);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(coins[i], engine::Random::Range(0, 2) == 0) << i;
}

}  // namespace
