/*
 * Checks the stepped boss health formula with plain numbers, without an engine or a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/BossBalanceSettings.h"

namespace {

struct StepCase {
  int completed;
  float expected;
};

// Whole steps count: 10 completed levels are 5 past the start, 5 / 3 gives one step and 110; 11
// gives two and 120. Below the start, even at -3, health stays at 100.
TEST(BossBalanceSettingsTest, HealthGrowsOneStepEveryFrequencyLevelsFromTheStartIndex) {
  // Start 100, +10 every 3 completed levels from 5 on.
  const std::vector<StepCase> cases = {{0, 100}, {5, 100}, {7, 100}, {8, 110}, {10, 110}, {11, 120}, {-3, 100}};
  for (const StepCase& c : cases)
    EXPECT_FLOAT_EQ(BossBalanceSettings::GetInfo(c.completed, 100.f, 10.f, 3, 5), c.expected) << c.completed;
}

TEST(BossBalanceSettingsTest, AFrequencyOfZeroOrLessNeverSteps) {
  EXPECT_FLOAT_EQ(BossBalanceSettings::GetInfo(50, 100.f, 10.f, 0, 0), 100.f);
  EXPECT_FLOAT_EQ(BossBalanceSettings::GetInfo(50, 100.f, 10.f, -2, 0), 100.f);
}

}  // namespace
