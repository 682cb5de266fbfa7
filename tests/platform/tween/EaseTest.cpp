/*
 * Checks the easing functions and the lookup between eases and their names. Some tests loop over
 * the indices from 0 to EaseCount, so an ease added within that range is covered without editing
 * them. Others compare single points with hand-worked values, or use the family table to check how
 * the in, out and two-sided forms relate. Unset lies outside the looped indices and is tested on
 * its own.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

// Relies on the eases being numbered without gaps from 0 up to EaseCount.
Ease At(int index) { return static_cast<Ease>(index); }

// Exact comparison is intended: an ease that ended at 0.9999 would leave a finished animation
// slightly off its target.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < EaseCount; ++i) {
    EXPECT_EQ(EaseValue(At(i), 0.f), 0.f) << EaseName(At(i));
    EXPECT_EQ(EaseValue(At(i), 1.f), 1.f) << EaseName(At(i));
  }
}

// Fixed points catch errors that the symmetry tests below cannot see, such as a wrong exponent
// used in all forms of a family. Two-sided values follow from the in form: InOutBounce at 0.25 is
// InBounce at 0.5 halved, 0.234375 / 2 = 0.1171875.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi / 4)
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},  // 1 - sqrt(1 - 0.36)
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 * sin(-5.75 * 2pi/3) = -2^-5 / 2
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},  // 7.5625 * 0.04, first arc
      {Ease::OutBounce, 0.9f, 0.988125f},  // third arc
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, UnsetAndOutOfRangeValuesBehaveAsOutQuad) {
  for (float t = 0.f; t <= 1.f; t += 0.05f) {
    EXPECT_EQ(EaseValue(Ease::Unset, t), EaseValue(Ease::OutQuad, t)) << t;
    EXPECT_EQ(EaseValue(static_cast<Ease>(EaseCount + 3), t), EaseValue(Ease::OutQuad, t)) << t;
  }
  // The loop only shows that the results agree with each other; this pins the shared result to 1 -
  // 0.5 * 0.5 = 0.75.
  EXPECT_EQ(EaseValue(Ease::Unset, 0.5f), 0.75f);
}

struct Family {
  const char* name;
  Ease in, out, inOut;
};
// Linear has no in and out forms and is left out. A new family must be added here by hand to be
// covered by the relation tests.
const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, OutIsInMirrored) {
  for (const Family& f : kFamilies) {
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f}) {
      EXPECT_NEAR(EaseValue(f.out, t), 1.f - EaseValue(f.in, 1.f - t), 1e-5f) << f.name << " at " << t;
    }
  }
}

TEST(Ease, InOutIsSymmetricAndPassesTheMiddle) {
  for (const Family& f : kFamilies) {
    EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f) << f.name;
    for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) {
      EXPECT_NEAR(EaseValue(f.inOut, t), 1.f - EaseValue(f.inOut, 1.f - t), 1e-5f) << f.name << " at " << t;
    }
  }
}

TEST(Ease, InOutIsTheInEaseCompressedIntoTheFirstHalf) {
  // Elastic and Back stretch period and overshoot in their two-sided forms, so only these match.
  for (const Family& f : kFamilies) {
    if (std::string(f.name) == "Elastic" || std::string(f.name) == "Back") continue;
    // Times stay below 0.5 because the doubled time must remain within the in ease's range. For
    // Quad at 0.3, the in form at 0.6 is 0.36, and half of that is 0.18.
    for (float t : {0.05f, 0.2f, 0.3f, 0.45f}) {
      EXPECT_NEAR(EaseValue(f.inOut, t), EaseValue(f.in, 2.f * t) / 2.f, 1e-5f) << f.name << " at " << t;
    }
  }
}

TEST(Ease, EasesWithoutOvershootNeverGoBackwards) {
  // Bounce never passes 1 but does fall back between its arcs: OutBounce touches 1 at 1 / 2.75 and
  // is down to 0.765625 at 0.5. It is therefore excluded together with Back and Elastic.
  const std::set<Ease> overshooting = {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBack,
                                       Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,
                                       Ease::InOutBounce};
  for (int i = 0; i < EaseCount; ++i) {
    if (overshooting.count(At(i))) continue;
    // Starting from 0 also rules out negative values at the first step.
    float previous = 0.f;
    for (int step = 1; step <= 200; ++step) {
      float value = EaseValue(At(i), step / 200.f);
      ASSERT_GE(value, previous) << EaseName(At(i)) << " at step " << step;
      ASSERT_LE(value, 1.f) << EaseName(At(i));
      previous = value;
    }
  }
}

// Guards the opposite property: these two must leave the range from 0 to 1, so a clamp applied to
// the result would fail here.
TEST(Ease, BackAndElasticOvershoot) {
  float highest = 0.f, lowest = 0.f;
  for (int step = 0; step <= 100; ++step) {
    highest = std::max(highest, EaseValue(Ease::OutBack, step / 100.f));
    lowest = std::min(lowest, EaseValue(Ease::InElastic, step / 100.f));
  }
  EXPECT_NEAR(highest, 1.1f, 0.01f);  // the 1.70158 overshoot peaks about 10% past the end
  EXPECT_LT(lowest, -0.02f);
}

// Only the time is clamped. NaN counts as the start, so a bad time yields 0 and does not spread
// into the animated value.
TEST(Ease, ClampsTimeOutsideTheUnitRange) {
  for (int i = 0; i < EaseCount; ++i) {
    EXPECT_EQ(EaseValue(At(i), -0.5f), 0.f) << EaseName(At(i));
    EXPECT_EQ(EaseValue(At(i), 3.f), 1.f) << EaseName(At(i));
    EXPECT_EQ(EaseValue(At(i), std::nanf("")), 0.f) << EaseName(At(i));
  }
}

TEST(EaseNames, EveryEaseRoundTripsThroughItsName) {
  std::set<std::string> seen;
  for (int i = 0; i < EaseCount; ++i) {
    std::string name = EaseName(At(i));
    // Insertion reports false for a name already present; two eases sharing a name could not both
    // be found again by it.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(EaseFromName(name, parsed)) << name;
    EXPECT_EQ(parsed, At(i)) << name;
  }
  EXPECT_STREQ(EaseName(Ease::OutQuad), "OutQuad");
  EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
}

TEST(EaseNames, LookupIgnoresCase) {
  Ease parsed = Ease::Unset;
  EXPECT_TRUE(EaseFromName("outquad", parsed));
  EXPECT_EQ(parsed, Ease::OutQuad);
  EXPECT_TRUE(EaseFromName("INOUTELASTIC", parsed));
  EXPECT_EQ(parsed, Ease::InOutElastic);
}

// The lookup needs the whole name: no trimming, no prefix match and no family name alone. On
// failure the output keeps its previous value, so a caller can set a default beforehand.
TEST(EaseNames, UnknownNamesLeaveTheValueAlone) {
  for (const char* name : {"", "Quad", "OutQuadd", " OutQuad", "Flash", "InOutFlash"}) {
    Ease parsed = Ease::InBack;
    EXPECT_FALSE(EaseFromName(name, parsed)) << '"' << name << '"';
    EXPECT_EQ(parsed, Ease::InBack) << name;
  }
  // The first index past the end and a negative one both get the fallback text instead of reading
  // outside the names.
  EXPECT_STREQ(EaseName(static_cast<Ease>(EaseCount)), "Unknown");
  EXPECT_STREQ(EaseName(static_cast<Ease>(-1)), "Unknown");
}

}  // namespace
}  // namespace engine
