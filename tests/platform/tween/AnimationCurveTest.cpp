/*
 * Checks how an animation curve turns a time into a value, how it orders and filters its keys, and
 * how it reads from and writes to JSON. The first group builds curves from key lists or the
 * factory functions and compares Evaluate with values worked out by hand. The JSON group parses
 * small texts and checks the resulting keys; for malformed input it also checks the logged
 * message, since bad data is reported through the log and not by an exception.
 */
#include "platform/tween/AnimationCurve.h"

#include "platform/runtime/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Used in three roles: as a tangent it is legal and means a step, as an evaluation time it clamps,
// and as a key time it is rejected.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  float t;
  float expected;
};

// The tolerance is absolute, so it suits the small values used here. A failing sample is reported
// with its time and the remaining ones still run.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "at t = " << s.t;
}

TEST(AnimationCurve, LinearFollowsTheStraightLine) {
  ExpectSamples(AnimationCurve::Linear(0, 0, 2, 10), {{0, 0}, {0.5f, 2.5f}, {1, 5}, {1.9f, 9.5f}, {2, 10}});
  // A falling line that does not start at zero: the slope is (-5 - 5) / (3 - 1) = -5, so t = 2.5
  // gives 5 - 5 * 1.5 = -2.5.
  ExpectSamples(AnimationCurve::Linear(1, 5, 3, -5), {{1, 5}, {2, 0}, {2.5f, -2.5f}, {3, -5}});
}

TEST(AnimationCurve, EaseInOutIsSmoothstepOverTheKeyInterval) {
  // Flat tangents give 3s^2 - 2s^3 of the normalized time s, whatever the interval.
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  // At t = 2.5 the normalized time is (2.5 - 2) / 2 = 0.25, smoothstep gives 0.15625, and the
  // value is 10 + 10 * 0.15625 = 11.5625.
  ExpectSamples(AnimationCurve::EaseInOut(2, 10, 4, 20), {{2.5f, 11.5625f}, {3, 15}, {3.5f, 18.4375f}});
}

// The segment is two seconds long on purpose: with a length of one, forgetting to scale the
// tangents by the segment length would go unnoticed.
TEST(AnimationCurve, HermiteUsesTangentsAsSlopesPerUnitTime) {
  AnimationCurve curve({{1, 2, 0, 3}, {3, 4, -1, 0}});
  // By hand at the middle of the two-second segment: m0 = 3 * 2, m1 = -1 * 2,
  // 0.5 * 2 + 0.125 * 6 + 0.5 * 4 - 0.125 * -2 = 4.
  EXPECT_NEAR(curve.Evaluate(2), 4.f, 1e-5f);
  // One-sided differences measure the slope just inside each end. The curve bends by about -2 per
  // unit time squared there, so the estimate is off by roughly 0.001, well within the 0.02
  // allowed.
  const float h = 1e-3f;
  EXPECT_NEAR((curve.Evaluate(1 + h) - curve.Evaluate(1)) / h, 3.f, 0.02f);
  EXPECT_NEAR((curve.Evaluate(3) - curve.Evaluate(3 - h)) / h, -1.f, 0.02f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 2.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 4.f);
}

// An infinite tangent on either side of a segment, with either sign, holds the left value until
// the right key's time is reached. The comparisons are exact because infinity must not enter the
// Hermite arithmetic, where it could produce NaN.
TEST(AnimationCurve, InfiniteTangentMakesTheSegmentAStep) {
  struct Case {
    const char* name;
    Keyframe left, right;
  };
  const Case cases[] = {
      {"left out +inf", {0, 1, 0, kInf}, {1, 5, 0, 0}},
      {"left out -inf", {0, 1, 0, -kInf}, {1, 5, 0, 0}},
      {"right in +inf", {0, 1, 0, 0}, {1, 5, kInf, 0}},
      {"right in -inf", {0, 1, 7, 7}, {1, 5, -kInf, 0}},
  };
  for (const Case& c : cases) {
    AnimationCurve curve({c.left, c.right});
    EXPECT_EQ(curve.Evaluate(0.f), 1.f) << c.name;
    EXPECT_EQ(curve.Evaluate(0.5f), 1.f) << c.name;
    EXPECT_EQ(curve.Evaluate(0.999f), 1.f) << c.name;
    EXPECT_EQ(curve.Evaluate(1.f), 5.f) << c.name;
  }
}

TEST(AnimationCurve, StepOnlyAffectsItsOwnSegment) {
  // Only the middle segment has an infinite end. The first joins 0 to 1 with slopes of 1, a
  // straight line giving 0.5 halfway; the last is flat at both ends and gives (3 + 1) / 2 = 2
  // halfway.
  AnimationCurve curve({{0, 0, 0, 1}, {1, 1, 1, kInf}, {2, 3, 0, 0}, {3, 1, 0, 0}});
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_EQ(curve.Evaluate(1.5f), 1.f);
  EXPECT_NEAR(curve.Evaluate(2.5f), 2.f, 1e-5f);
}

TEST(AnimationCurve, ClampsToTheEndValuesOutsideTheKeys) {
  // Steep tangents at the ends must not be extrapolated.
  AnimationCurve curve({{1, 3, 10, 10}, {2, 7, 10, 10}});
  ExpectSamples(curve, {{-100, 3}, {0.999f, 3}, {2.001f, 7}, {1e6f, 7}});
  EXPECT_EQ(curve.Evaluate(-kInf), 3.f);
  EXPECT_EQ(curve.Evaluate(kInf), 7.f);
  // NaN fails every ordered comparison, so a plain range check would let it through to the
  // interpolation; the curve has to answer with the first key's value.
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 3.f);
}

// No keys evaluates to 0, and one key gives its value at any time, ignoring its tangents. Length
// is 0 in both cases because there is no span between two keys.
TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  for (float t : {-1.f, 0.f, 0.5f, 10.f}) EXPECT_EQ(empty.Evaluate(t), 0.f);
  EXPECT_EQ(empty.Length(), 0.f);

  AnimationCurve single({{2, 4.5f, 3, 3}});
  for (float t : {-1.f, 2.f, 2.5f, 10.f}) EXPECT_EQ(single.Evaluate(t), 4.5f);
  EXPECT_EQ(single.Length(), 0.f);
}

TEST(AnimationCurve, ConstantHoldsItsValue) {
  AnimationCurve curve = AnimationCurve::Constant(0, 2, 0.75f);
  for (float t : {-1.f, 0.f, 0.3f, 1.f, 2.f, 5.f}) EXPECT_EQ(curve.Evaluate(t), 0.75f);
  EXPECT_EQ(curve.Length(), 2.f);
}

// AddKey returns the index at which the key landed. Adding time 0 after time 2 therefore returns 0
// again and moves the earlier key to index 1.
TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey({2, 20}), 0);
  EXPECT_EQ(curve.AddKey({0, 0}), 0);
  EXPECT_EQ(curve.AddKey({1, 10}), 1);
  EXPECT_EQ(curve.AddKey({3, 30}), 3);
  ASSERT_EQ(curve.Keys().size(), 4u);
  // The times were chosen as 0 to 3, so in sorted order each one equals its index.
  for (size_t i = 0; i < curve.Keys().size(); ++i) EXPECT_EQ(curve.Keys()[i].time, static_cast<float>(i));
  EXPECT_EQ(curve.Length(), 3.f);
  EXPECT_EQ(curve.Evaluate(1), 10.f);
}

TEST(AnimationCurve, ConstructorAndSortKeysOrderKeys) {
  AnimationCurve curve({{3, 1}, {-1, 5}, {1, 2}});
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys.front().time, -1.f);
  EXPECT_EQ(curve.keys.back().time, 3.f);
  EXPECT_EQ(curve.Length(), 4.f);

  // The key list can be changed directly, which bypasses the ordering done by the constructor and
  // AddKey. SortKeys has to follow before evaluating; time 0 then lands between -1 and 1, at index
  // 1.
  curve.keys.push_back({0, 9});
  curve.SortKeys();
  EXPECT_EQ(curve.keys[1], (Keyframe{0, 9}));
  EXPECT_EQ(curve.Evaluate(0), 9.f);
}

// With two keys at time 1, the earlier one ends the segment on its left and the later one supplies
// the value from time 1 onward. Their relative order therefore carries meaning.
TEST(AnimationCurve, KeysSharingATimeMakeAJump) {
  AnimationCurve curve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(curve.Evaluate(0.999f), 0.f);
  EXPECT_EQ(curve.Evaluate(1.f), 5.f);
  EXPECT_EQ(curve.Evaluate(1.5f), 5.f);
}

TEST(AnimationCurve, RejectsKeysThatAreNotFinite) {
  LogCapture log;
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey({std::nanf(""), 1}), -1);
  EXPECT_EQ(curve.AddKey({kInf, 1}), -1);
  EXPECT_EQ(curve.AddKey({0, std::nanf("")}), -1);
  EXPECT_EQ(curve.AddKey({0, 1, std::nanf(""), 0}), -1);
  EXPECT_TRUE(curve.Keys().empty());
  EXPECT_EQ(log.Count("key rejected"), 4);
  // Infinite tangents are steps, not errors.
  EXPECT_EQ(curve.AddKey({0, 1, kInf, -kInf}), 0);
  // The factory functions filter keys too: the first key has a NaN value and is dropped, leaving
  // only the one at time 1.
  EXPECT_EQ(AnimationCurve::Linear(0, std::nanf(""), 1, 1).Keys().size(), 1u);
}

// Tangents left out of a key read as 0, and leaving them out is not worth a message, so the log
// must stay empty.
TEST(AnimationCurveJson, ReadsTheLongFormWithDefaultTangents) {
  auto j = nlohmann::json::parse(R"({"keys":[{"time":0,"value":1},{"time":2,"value":3,"inTangent":0.5,"outTangent":-2}]})");
  LogCapture log;
  AnimationCurve curve = j.get<AnimationCurve>();
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.keys[0], (Keyframe{0, 1, 0, 0}));
  EXPECT_EQ(curve.keys[1], (Keyframe{2, 3, 0.5f, -2}));
  EXPECT_TRUE(log.Text().empty()) << log.Text();
}

// A short key lists time, value, in tangent and out tangent, with the two tangents given together
// or not at all. Short and long keys may be mixed in one array.
TEST(AnimationCurveJson, ReadsTheShortFormAloneOrUnderKeys) {
  for (const char* text : {R"([[0,0],[1,2,0.5,0.25]])", R"({"keys":[[0,0],{"time":1,"value":2,"inTangent":0.5,"outTangent":0.25}]})"}) {
    AnimationCurve curve = nlohmann::json::parse(text).get<AnimationCurve>();
    ASSERT_EQ(curve.keys.size(), 2u) << text;
    EXPECT_EQ(curve.keys[0], (Keyframe{0, 0, 0, 0})) << text;
    EXPECT_EQ(curve.keys[1], (Keyframe{1, 2, 0.5f, 0.25f})) << text;
  }
}

TEST(AnimationCurveJson, SortsKeysReadOutOfOrder) {
  AnimationCurve curve = nlohmann::json::parse(R"([[2,20],[0,0],[1,10]])").get<AnimationCurve>();
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[0].time, 0.f);
  EXPECT_EQ(curve.keys[2].time, 2.f);
  EXPECT_NEAR(curve.Evaluate(1.f), 10.f, 1e-5f);
}

// JSON numbers cannot express infinity, so infinite tangents are written as strings.
TEST(AnimationCurveJson, WritesTheLongFormAndRoundTripsSteps) {
  AnimationCurve curve({{0, 1, 0, kInf}, {0.5f, 2, -kInf, 1.25f}, {1, -3, 0, 0}});
  nlohmann::json j = curve;
  ASSERT_TRUE(j.contains("keys"));
  ASSERT_EQ(j["keys"].size(), 3u);
  EXPECT_EQ(j["keys"][1]["time"].get<float>(), 0.5f);
  EXPECT_EQ(j["keys"][1]["value"].get<float>(), 2.f);
  EXPECT_EQ(j["keys"][0]["outTangent"], "Infinity");
  EXPECT_EQ(j["keys"][1]["inTangent"], "-Infinity");
  EXPECT_EQ(j["keys"][1]["outTangent"].get<float>(), 1.25f);

  // Going through dumped text, not just the in-memory object, proves that the steps survive
  // serialization.
  AnimationCurve back = nlohmann::json::parse(j.dump()).get<AnimationCurve>();
  EXPECT_EQ(back.keys, curve.keys);
  EXPECT_EQ(back.Evaluate(0.25f), 1.f);
}

// Spelling is matched without regard to case, in short or long form, with an optional sign.
TEST(AnimationCurveJson, AcceptsInfinitySpellings) {
  AnimationCurve curve = nlohmann::json::parse(R"([[0,0,0,"inf"],[1,1,"-INFINITY",0],[2,2,"+Infinity",0]])").get<AnimationCurve>();
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.keys[0].outTangent, kInf);
  EXPECT_EQ(curve.keys[1].inTangent, -kInf);
  EXPECT_EQ(curve.keys[2].inTangent, kInf);
}

// A bad key costs only itself: the keys around it still load, and the message names its position
// and the reason. 1e300 is a valid JSON number but too large for a float, so it fails the finite
// check.
TEST(AnimationCurveJson, SkipsInvalidKeysWithAMessage) {
  struct Case {
    const char* badKey;
    const char* message;
  };
  const Case cases[] = {
      {R"([1])", "got 1 entries"},
      {R"([1,2,3])", "got 3 entries"},
      {R"([1,"two"])", "entry 1 is not a number"},
      {R"([1,2,"steep",0])", "entry 2 is not a number"},
      {R"(["inf",2])", "entry 0 is not a number"},  // only tangents may be infinite
      {R"({"value":2})", "missing \"time\""},
      {R"({"time":2})", "missing \"value\""},
      {R"({"time":true,"value":2})", "\"time\" is not a number"},
      {R"({"time":1,"value":2,"inTangent":"x"})", "\"inTangent\" is not a number"},
      {R"({"time":1e300,"value":2})", "must be finite"},
      {R"("key")", "must be an object or an array"},
      {R"(null)", "must be an object or an array"},
  };
  for (const Case& c : cases) {
    // The bad key sits between two good ones, which makes its index 1 and leaves exactly two keys.
    std::string text = std::string(R"({"keys":[[0,0],)") + c.badKey + R"(,[1,1]]})";
    LogCapture log;
    AnimationCurve curve = nlohmann::json::parse(text).get<AnimationCurve>();
    EXPECT_EQ(curve.keys.size(), 2u) << text;
    EXPECT_TRUE(log.Contains("animation curve key 1")) << text << "\n" << log.Text();
    EXPECT_TRUE(log.Contains(c.message)) << text << "\n" << log.Text();
  }
}

// Field names are case-sensitive, so the misspelled tangent is not applied and stays 0. Unknown
// fields are reported at both the key and the curve level.
TEST(AnimationCurveJson, WarnsAboutUnknownFieldsButKeepsTheKey) {
  LogCapture log;
  AnimationCurve curve =
      nlohmann::json::parse(R"({"keys":[{"time":0,"value":1,"intangent":3}],"wrap":"loop"})").get<AnimationCurve>();
  ASSERT_EQ(curve.keys.size(), 1u);
  EXPECT_EQ(curve.keys[0], (Keyframe{0, 1, 0, 0}));
  EXPECT_TRUE(log.Contains("unknown field \"intangent\""));
  EXPECT_TRUE(log.Contains("unknown field \"wrap\""));
}

TEST(AnimationCurveJson, BadDocumentGivesAnEmptyCurveWithAMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"points":[[0,1]]})", "missing \"keys\""},
      {R"({"keys":{"time":0}})", "expected an array of keys"},
      {R"("linear")", "expected an array of keys"},
      {R"(3)", "expected an array of keys"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Starting with a key shows that a failed read clears the target instead of leaving old data
    // behind.
    AnimationCurve curve({{0, 5}});
    EXPECT_NO_THROW(nlohmann::json::parse(c.text).get_to(curve)) << c.text;
    EXPECT_TRUE(curve.keys.empty()) << c.text;
    EXPECT_TRUE(log.Contains(c.message)) << c.text << "\n" << log.Text();
  }
}

TEST(AnimationCurveJson, KeyframeOnItsOwn) {
  Keyframe key = nlohmann::json::parse(R"([1.5, 2, 0, "Infinity"])").get<Keyframe>();
  EXPECT_EQ(key, (Keyframe{1.5f, 2, 0, kInf}));

  LogCapture log;
  // The nines make it visible that a failed read resets the whole key to its defaults, including
  // the value field that was itself valid.
  Keyframe bad{9, 9, 9, 9};
  nlohmann::json::parse(R"({"time":"soon","value":1})").get_to(bad);
  EXPECT_EQ(bad, Keyframe{});
  EXPECT_TRUE(log.Contains("\"time\" is not a number"));
}

}  // namespace
}  // namespace engine
