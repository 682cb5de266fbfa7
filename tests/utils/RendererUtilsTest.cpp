/*
 * Checks how scene fog is read, applied at once, or blended over time. Fog lives in global render
 * settings, so the tests first apply a known fog and then measure the change from it. A blend
 * needs fog on both before and after plus a positive time; colour, density and distances then move
 * linearly as frames run, while the mode is already the target's. Applying another fog ends a
 * blend that is still running.
 */
#include "utils/RendererUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "../GameTestFixture.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Time.h"

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;

namespace {

FogConfiguration Fog(bool on, Color color, FogMode mode, float density, float start, float end) {
  FogConfiguration fog;
  fog.IsFog = on;
  fog.Color = color;
  fog.Mode = mode;
  fog.Density = density;
  fog.Start = start;
  fog.End = end;
  return fog;
}

// The two fogs differ in mode, colour, density and distances, so a value that was not applied or
// blended stands out.
const FogConfiguration kDark = Fog(true, Color(0, 0, 0, 1), FogMode::Linear, 0.f, 0.f, 100.f);
const FogConfiguration kBright = Fog(true, Color(1, 0.5f, 0.25f, 1), FogMode::Exponential, 1.f, 20.f, 300.f);

// Compares the live scene fog with the expected one. Blend checks pass a larger tolerance because
// the time reached depends on whole frames.
void ExpectFog(const FogConfiguration& expected, const std::string& what, float tolerance = 1e-4f) {
  const FogConfiguration actual = RendererUtils::CurrentFogConfiguration();
  EXPECT_EQ(actual.IsFog, expected.IsFog) << what;
  EXPECT_EQ(actual.Mode, expected.Mode) << what;
  EXPECT_NEAR(actual.Color.r, expected.Color.r, tolerance) << what;
  EXPECT_NEAR(actual.Color.g, expected.Color.g, tolerance) << what;
  EXPECT_NEAR(actual.Color.b, expected.Color.b, tolerance) << what;
  EXPECT_NEAR(actual.Color.a, expected.Color.a, tolerance) << what;
  EXPECT_NEAR(actual.Density, expected.Density, tolerance) << what;
  // Distances run into the hundreds while colour and density stay within 0 to 1, so they get a
  // hundred times the tolerance.
  EXPECT_NEAR(actual.Start, expected.Start, tolerance * 100) << what;
  EXPECT_NEAR(actual.End, expected.End, tolerance * 100) << what;
}

// The blend between kDark and kBright at factor f, with the target's mode.
FogConfiguration Between(float f) {
  return Fog(true, engine::math::Lerp(kDark.Color, kBright.Color, f), kBright.Mode,
             engine::math::Lerp(kDark.Density, kBright.Density, f), engine::math::Lerp(kDark.Start, kBright.Start, f),
             engine::math::Lerp(kDark.End, kBright.End, f));
}

using RendererUtilsTest = GameTestFixture;

TEST_F(RendererUtilsTest, CurrentConfigurationReadsTheSceneFog) {
  RenderSettings::SetFogEnabled(true);
  RenderSettings::SetFogColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
  RenderSettings::SetFogMode(FogMode::Exponential);
  RenderSettings::SetFogDensity(0.3f);
  RenderSettings::SetFogStartDistance(5.f);
  RenderSettings::SetFogEndDistance(50.f);
  ExpectFog(Fog(true, Color(0.1f, 0.2f, 0.3f, 0.4f), FogMode::Exponential, 0.3f, 5.f, 50.f), "read");
}

TEST_F(RendererUtilsTest, ApplyingFogOnSetsEverythingAndFogOffOnlySwitchesItOff) {
  RendererUtils::ApplyFog(kBright);
  ExpectFog(kBright, "on");

  // The values taken from kDark here must be ignored: switching fog off changes the flag and
  // nothing else.
  FogConfiguration off = kDark;
  off.IsFog = false;
  RendererUtils::ApplyFog(off);
  FogConfiguration expected = kBright;
  expected.IsFog = false;
  ExpectFog(expected, "off keeps the look for the next time fog comes on");
}

// Blending is skipped when fog is off on either side or when the time is zero or negative. The new
// fog is then in place as soon as the call returns.
TEST_F(RendererUtilsTest, WithoutABlendableChangeTheFogIsAppliedAtOnce) {
  FogConfiguration darkOff = kDark;
  darkOff.IsFog = false;
  FogConfiguration brightOff = kBright;
  brightOff.IsFog = false;
  struct Case {
    const char* name;
    FogConfiguration from;
    FogConfiguration to;
    float time;
  };
  const Case cases[] = {
      {"on to off", kDark, brightOff, 2.f},
      {"off to on", darkOff, kBright, 2.f},
      {"zero time", kDark, kBright, 0.f},
      {"negative time", kDark, kBright, -1.f},
  };
  for (const Case& c : cases) {
    RendererUtils::ApplyFog(c.from);
    RendererUtils::ApplyFog(c.to, c.time);
    EXPECT_FALSE(RendererUtils::IsBlending()) << c.name;
    FogConfiguration expected = c.to;
    if (!c.to.IsFog) {  // switching off leaves the rest as it was
      expected = c.from;
      expected.IsFog = false;
    }
    ExpectFog(expected, c.name);
    // Further frames must change nothing, which shows that no blend was left running behind the
    // immediate change.
    RunFrames(10);
    ExpectFog(expected, std::string(c.name) + ", later");
  }

  RendererUtils::ApplyFog(kDark);
  RendererUtils::Apply(kBright);  // no time given
  ExpectFog(kBright, "Apply without a time");
}

// Samples a two-second blend every half second, so the expected factors are 0.25, 0.5 and 0.75.
TEST_F(RendererUtilsTest, FogOnToFogOnBlendsLinearlyOverTheGivenTime) {
  RendererUtils::ApplyFog(kDark);
  RendererUtils::Apply(kBright, 2.f);
  EXPECT_TRUE(RendererUtils::IsBlending());

  RunSeconds(0.5);
  ExpectFog(Between(0.25f), "a quarter in", 1e-3f);
  RunSeconds(0.5);
  ExpectFog(Between(0.5f), "half way", 1e-3f);
  RunSeconds(0.5);
  ExpectFog(Between(0.75f), "three quarters in", 1e-3f);
  // The total is now 2.1 seconds, a little past the end, so frame rounding cannot leave the blend
  // unfinished.
  RunSeconds(0.6);
  ExpectFog(kBright, "done");
  EXPECT_FALSE(RendererUtils::IsBlending());
}

// At half speed one real second advances game time by 0.5, which is half of the one-second blend.
// Slow motion therefore slows the fog as well, and a time scale of zero would hold it still.
TEST_F(RendererUtilsTest, TheBlendRunsOnScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  RendererUtils::ApplyFog(kDark);
  RendererUtils::ApplyFog(kBright, 1.f);
  RunSeconds(1.0);
  ExpectFog(Between(0.5f), "one real second at half speed", 1e-3f);
}

TEST_F(RendererUtilsTest, ANewFogStopsTheBlendStillRunning) {
  const FogConfiguration other = Fog(true, Color(0, 1, 0, 1), FogMode::ExponentialSquared, 0.5f, 1.f, 2.f);
  RendererUtils::ApplyFog(kDark);
  RendererUtils::ApplyFog(kBright, 1.f);
  RunSeconds(0.25);

  // Applying a fog without a time must also cancel the blend; otherwise the next frame would
  // overwrite it.
  RendererUtils::ApplyFog(other);
  EXPECT_FALSE(RendererUtils::IsBlending());
  // Long enough for the cancelled blend to have reached kBright if it were still running.
  RunSeconds(1.0);
  ExpectFog(other, "the immediate fog stays");

  // A second blend starts from wherever the fog is, not from the first blend's start.
  RendererUtils::ApplyFog(kBright, 1.f);
  RunSeconds(0.5);
  // Half way from the other fog to kBright, for example a density of 0.5 + (1 - 0.5) / 2 = 0.75.
  FogConfiguration half = Fog(true, engine::math::Lerp(other.Color, kBright.Color, 0.5f), kBright.Mode,
                              engine::math::Lerp(other.Density, kBright.Density, 0.5f),
                              engine::math::Lerp(other.Start, kBright.Start, 0.5f),
                              engine::math::Lerp(other.End, kBright.End, 0.5f));
  ExpectFog(half, "second blend half way", 1e-3f);
}

// Colour is written as hex with alpha last, so 80 stands for 128 / 255, about 0.5, and the mode is
// written by name.
TEST_F(RendererUtilsTest, FogConfigurationsAreAuthoredInContent) {
  FogConfiguration fog;
  engine::LoadContext ctx;
  engine::reflection::ReadObject([&](engine::Visitor& v) { fog.Reflect(v); },
                                 engine::Json{{"IsFog", true},
                                              {"Color", "#ff000080"},
                                              {"Mode", "ExponentialSquared"},
                                              {"Density", 0.02},
                                              {"Start", 3},
                                              {"End", 90}},
                                 ctx);
  EXPECT_TRUE(ctx.errors.empty());
  RendererUtils::ApplyFog(fog);
  ExpectFog(Fog(true, Color(1, 0, 0, 128.f / 255.f), FogMode::ExponentialSquared, 0.02f, 3.f, 90.f), "content",
            1e-3f);
}

}  // namespace
