/*
 * Checks that the static render settings start from known defaults, keep what is set, and refuse
 * fog values that make no sense. The settings are shared by the whole process rather than held in
 * an object, so the fixture resets them before and after each test. That way a test neither
 * inherits fog from an earlier one nor leaves its own behind. The refusal test also reads the log
 * to see that a bad value is reported.
 */
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Log.h"

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;

namespace {

class RenderSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { RenderSettings::Reset(); }
  void TearDown() override { RenderSettings::Reset(); }
};

TEST_F(RenderSettingsTest, AnEmptySceneHasNoFog) {
  EXPECT_FALSE(RenderSettings::IsFogEnabled());
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
  // The comparison is strict, so the default start and end span a real range even while fog is
  // off.
  EXPECT_GT(RenderSettings::GetFogEndDistance(), RenderSettings::GetFogStartDistance());
}

TEST_F(RenderSettingsTest, ValuesAreKeptUntilReset) {
  RenderSettings::SetFogEnabled(true);
  RenderSettings::SetFogColor(Color(1, 0, 0, 1));
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogDensity(0.25f);
  RenderSettings::SetFogStartDistance(4.f);
  RenderSettings::SetFogEndDistance(40.f);
  RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f, 1));
  RenderSettings::SetSkyboxTopColor(Color(0, 0, 1, 1));
  RenderSettings::SetSkyboxBottomColor(Color(1, 1, 1, 1));

  EXPECT_TRUE(RenderSettings::IsFogEnabled());
  EXPECT_EQ(RenderSettings::GetFogColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
  EXPECT_EQ(RenderSettings::GetFogDensity(), 0.25f);
  EXPECT_EQ(RenderSettings::GetFogStartDistance(), 4.f);
  EXPECT_EQ(RenderSettings::GetFogEndDistance(), 40.f);
  EXPECT_EQ(RenderSettings::GetAmbientLight(), Color(0.3f, 0.3f, 0.3f, 1));
  EXPECT_EQ(RenderSettings::GetSkyboxTopColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(RenderSettings::GetSkyboxBottomColor(), Color(1, 1, 1, 1));

  RenderSettings::Reset();
  EXPECT_FALSE(RenderSettings::IsFogEnabled());
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
  // Only the red set above is ruled out, so the default fog colour can change without touching
  // this test.
  EXPECT_NE(RenderSettings::GetFogColor(), Color(1, 0, 0, 1));
}

TEST_F(RenderSettingsTest, BadFogValuesAreRefusedAndTheOldOnesKept) {
  RenderSettings::SetFogMode(FogMode::Exponential);
  RenderSettings::SetFogDensity(0.5f);
  // The capture starts after the two valid calls, so the counts below belong to the refused values
  // alone.
  engine::LogCapture log;
  RenderSettings::SetFogMode(static_cast<FogMode>(0));
  RenderSettings::SetFogMode(static_cast<FogMode>(7));
  RenderSettings::SetFogDensity(NAN);
  RenderSettings::SetFogDensity(INFINITY);
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Exponential);
  EXPECT_EQ(RenderSettings::GetFogDensity(), 0.5f);
  // Each refused call logs once: modes 0 and 7 make two lines, NAN and INFINITY the other two.
  EXPECT_EQ(log.Count("unknown fog mode"), 2);
  EXPECT_EQ(log.Count("fog density"), 2);
}

}  // namespace
