/*
 * Checks the values gathered for drawing one frame and the fog and sky formulas computed from
 * them. One group of tests sets global render settings, a camera or a light and then reads the
 * snapshot that For returns. The others fill a FrameConstants by hand, so the formulas are tested
 * without a scene. Since For copies what is set at the time of the call, settings must be made
 * before it and a later change needs a new snapshot.
 */
#include "platform/render/FrameConstants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestFixture.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace {

using FrameConstantsTest = RenderTestFixture;

TEST_F(FrameConstantsTest, CarryTheRenderSettingsOfTheMoment) {
  Camera* camera = AddCamera("MainCamera", {1, 2, 3}, CameraClearFlags::Skybox);
  RenderSettings::SetFogEnabled(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(Color(0.7f, 0.6f, 0.5f, 1));
  RenderSettings::SetFogStartDistance(10.f);
  RenderSettings::SetFogEndDistance(60.f);
  RenderSettings::SetFogDensity(0.04f);
  RenderSettings::SetAmbientLight(Color(0.3f, 0.25f, 0.2f, 1));
  RenderSettings::SetSkyboxTopColor(Color(0, 0, 1, 1));
  RenderSettings::SetSkyboxBottomColor(Color(1, 1, 1, 1));

  const FrameConstants c = FrameConstants::For(*camera, nullptr);
  EXPECT_TRUE(c.fog);
  EXPECT_EQ(c.fogMode, FogMode::Linear);
  EXPECT_EQ(c.fogColor, Color(0.7f, 0.6f, 0.5f, 1));
  EXPECT_FLOAT_EQ(c.fogStart, 10.f);
  EXPECT_FLOAT_EQ(c.fogEnd, 60.f);
  EXPECT_FLOAT_EQ(c.fogDensity, 0.04f);
  EXPECT_EQ(c.ambient, Color(0.3f, 0.25f, 0.2f, 1));
  EXPECT_EQ(c.skyTop, Color(0, 0, 1, 1));
  EXPECT_EQ(c.clearFlags, CameraClearFlags::Skybox);
  EXPECT_EQ(c.cameraPosition, Vector3(1, 2, 3));
  EXPECT_EQ(c.width, 160);
  EXPECT_EQ(c.lightRadiance, Vector3(0.f));  // no light: ambient only

  RenderSettings::SetFogEnabled(false);
  EXPECT_FALSE(FrameConstants::For(*camera, nullptr).fog);
  // The linear band set above still ends at 60, where fog would be total, so a factor of 1 at
  // distance 1000 shows that the switch overrides the mode and the band.
  EXPECT_FLOAT_EQ(FrameConstants::For(*camera, nullptr).FogFactor(1000.f), 1.f);
}

struct FogCase {
  FogMode mode;
  float distance;
  float expected;
};

class FogFactorTest : public ::testing::TestWithParam<FogCase> {};

TEST_P(FogFactorTest, FollowsTheModeFormula) {
  FrameConstants c;
  c.fog = true;
  c.fogMode = GetParam().mode;
  c.fogDensity = 0.05f;
  c.fogStart = 10.f;
  c.fogEnd = 30.f;
  EXPECT_NEAR(c.FogFactor(GetParam().distance), GetParam().expected, 1e-5f);
}

// The factor is the share of the object's own colour that remains. Linear at 20 gives (30 - 20) /
// (30 - 10) = 0.5, held within 0 and 1 outside the band. With density 0.05, distance 20 gives a
// product of 1, so both exponential modes yield exp(-1), while squared at 40 gives exp(-4). The
// distance of -5 must count as no fog, although squaring alone would lose its sign.
INSTANTIATE_TEST_SUITE_P(
    Modes, FogFactorTest,
    ::testing::Values(FogCase{FogMode::Linear, 0.f, 1.f}, FogCase{FogMode::Linear, 10.f, 1.f},
                      FogCase{FogMode::Linear, 20.f, 0.5f}, FogCase{FogMode::Linear, 30.f, 0.f},
                      FogCase{FogMode::Linear, 500.f, 0.f}, FogCase{FogMode::Exponential, 0.f, 1.f},
                      FogCase{FogMode::Exponential, 20.f, std::exp(-1.f)},
                      FogCase{FogMode::ExponentialSquared, 20.f, std::exp(-1.f)},
                      FogCase{FogMode::ExponentialSquared, 40.f, std::exp(-4.f)},
                      FogCase{FogMode::ExponentialSquared, -5.f, 1.f}));

TEST(FogBandTest, AnEmptyLinearBandIsAWallAtItsEnd) {
  FrameConstants c;
  c.fog = true;
  c.fogMode = FogMode::Linear;
  // Equal ends make the linear formula's divisor zero, so this case needs a defined answer: clear
  // before 25, full fog from 25 on.
  c.fogStart = c.fogEnd = 25.f;
  EXPECT_FLOAT_EQ(c.FogFactor(24.f), 1.f);
  EXPECT_FLOAT_EQ(c.FogFactor(25.f), 0.f);
}

TEST(SkyColorTest, RunsFromTheBottomColourAtTheHorizonToTheTopStraightUp) {
  FrameConstants c;
  c.skyTop = Color(0, 0, 1, 1);
  c.skyBottom = Color(1, 1, 0, 1);
  EXPECT_EQ(c.SkyColor({0, 1, 0}), c.skyTop);
  EXPECT_EQ(c.SkyColor({1, 0, 0}), c.skyBottom);
  // Directions below the horizon keep the bottom colour instead of blending past it.
  EXPECT_EQ(c.SkyColor({0, -1, 1}), c.skyBottom);
  // The direction has length 2 and must be normalised before its height is used: 1 / 2 = 0.5,
  // halfway between the two colours.
  const Color mid = c.SkyColor({0, 1, std::sqrt(3.f)});  // 30 degrees up: y = 0.5
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
}

TEST_F(FrameConstantsTest, TheSunShinesAlongItsForwardAxis) {
  Camera* camera = AddCamera("MainCamera", {0, 0, 0});
  auto* sun = CreateWith<Light>("Sun");
  sun->transform()->SetEulerAngles({90, 0, 0});  // pitched down: shining straight down
  sun->SetColor(Color(1, 0.5f, 0.25f, 1));
  sun->SetIntensity(2.f);
  EXPECT_EQ(Light::Find(TestScene()), sun);
  const FrameConstants c = FrameConstants::For(*camera, Light::Find(TestScene()));
  EXPECT_NEAR(c.lightDirection.y, -1.f, 1e-5f);
  // Radiance is colour times intensity: (1, 0.5, 0.25) times 2.
  EXPECT_EQ(c.lightRadiance, Vector3(2, 1, 0.5f));

  LogCapture log;
  // A refused value leaves the earlier intensity of 2 in place instead of being clamped to zero.
  sun->SetIntensity(-1.f);
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_FLOAT_EQ(sun->Intensity(), 2.f);
  sun->SetEnabled(false);
  EXPECT_EQ(Light::Find(TestScene()), nullptr);
}

}  // namespace
