/*
 * Tests how an animation clip is sampled and how its authored JSON is loaded. The sampling tests
 * give SampleBone a set of curves, a time and the Rest pose, and expect keyed axes to follow their
 * curves while unkeyed ones keep the rest value. The content tests read fields through Reflect and
 * then call OnLoaded, in that order, before looking at length, bones and events. Bad input is
 * expected to leave a playable clip plus a message, either in the load context's errors or in the
 * log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimationTestRig.h"
#include "platform/animation/AnimationClip.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Reflection.h"

namespace engine::animtest {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (either sign of the quaternion).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so a tolerance of 1e-5 still lets through
  // about half a degree.
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.f, 1e-5f)
      << "got " << math::ToString(math::EulerAngles(actual)) << ", expected "
      << math::ToString(math::EulerAngles(expected));
}

// Position and scale differ on each axis, so a swapped or lost component shows up. The rotation is
// 20 degrees about Z alone, which is why 20 turns up as the expected Z wherever that axis has no
// curve.
BonePose Rest() { return {Vector3(0.5f, 0.9f, -0.25f), math::Euler(0, 0, 20), Vector3(1, 2, 3)}; }

TEST(AnimationClipSampling, PositionFollowsItsCurvesAndKeepsRestOnUnkeyedAxes) {
  BoneCurves bone;
  // Linear takes start time, start value, end time, end value: y climbs from 1 at 0 s to 3 at 2 s.
  // At 0.5 s that gives 1 + 2 * 0.25 = 1.5, and at 5 s the last value, 3, is held.
  bone.position.y = AnimationCurve::Linear(0, 1, 2, 3);
  struct Case {
    float seconds;
    Vector3 expected;
  };
  for (const Case& c : {Case{0, {0.5f, 1, -0.25f}}, Case{0.5f, {0.5f, 1.5f, -0.25f}}, Case{1.5f, {0.5f, 2.5f, -0.25f}},
                        Case{2, {0.5f, 3, -0.25f}}, Case{5, {0.5f, 3, -0.25f}}}) {
    SCOPED_TRACE(c.seconds);
    BonePose pose = AnimationClip::SampleBone(bone, c.seconds, Rest());
    ExpectNear(pose.position, c.expected);
    ExpectSameRotation(pose.rotation, Rest().rotation);
    ExpectNear(pose.scale, Rest().scale);
  }
}

TEST(AnimationClipSampling, EulerKeysAreSampledPerAxisThenTurnedIntoARotation) {
  BoneCurves bone;
  bone.rotation.x = AnimationCurve::Linear(0, 0, 1, 60);
  // Constant takes start time, end time and value, unlike the time and value pairs of Linear: y is
  // 90 from 0 to 1 s.
  bone.rotation.y = AnimationCurve::Constant(0, 1, 90);
  bone.rotation.z = AnimationCurve::Linear(0, 0, 1, -40);
  // Sampling the angles first means 170 degrees half way through a 0 -> 340 sweep, not the
  // short way round that blending two rotations would take.
  BoneCurves sweep;
  sweep.rotation.y = AnimationCurve::Linear(0, 0, 1, 340);
  struct Case {
    const BoneCurves* bone;
    float seconds;
    Vector3 euler;
  };
  for (const Case& c : {Case{&bone, 0, {0, 90, 0}}, Case{&bone, 0.5f, {30, 90, -20}}, Case{&bone, 1, {60, 90, -40}},
                        Case{&sweep, 0.5f, {0, 170, 20}}, Case{&sweep, 0.25f, {0, 85, 20}}}) {
    SCOPED_TRACE(c.seconds);
    BonePose pose = AnimationClip::SampleBone(*c.bone, c.seconds, Rest());
    ExpectSameRotation(pose.rotation, math::Euler(c.euler));
  }
  // The order is Z, then X, then Y, as for every authored rotation.
  BonePose pose = AnimationClip::SampleBone(bone, 0.5f, Rest());
  // A quaternion product applies its rightmost factor first, so this turns about Z, then X, then
  // Y. Building it by hand checks the order without relying on math::Euler, which the loop above
  // uses for its expectations.
  Quaternion zxy = glm::angleAxis(glm::radians(90.f), Vector3(0, 1, 0)) * glm::angleAxis(glm::radians(30.f), Vector3(1, 0, 0)) *
                   glm::angleAxis(glm::radians(-20.f), Vector3(0, 0, 1));
  ExpectSameRotation(pose.rotation, zxy);
}

TEST(AnimationClipSampling, UnkeyedRotationAxesKeepTheRestAngles) {
  BoneCurves bone;
  bone.rotation.x = AnimationCurve::Constant(0, 1, 45);
  BonePose pose = AnimationClip::SampleBone(bone, 0.5f, Rest());
  // X comes from the curve, while Y and Z keep the rest angles 0 and 20.
  ExpectSameRotation(pose.rotation, math::Euler(45, 0, 20));
  ExpectNear(pose.position, Rest().position);
}

TEST(AnimationClipSampling, ScaleCurves) {
  BoneCurves bone;
  bone.scale.x = AnimationCurve::Linear(0, 1, 1, 2);
  BonePose pose = AnimationClip::SampleBone(bone, 0.25f, Rest());
  ExpectNear(pose.scale, {1.25f, 2, 3});
}

TEST(AnimationClipSampling, TimeWrapsWhenLoopingAndHoldsTheEndsOtherwise) {
  AnimationClip clip;
  clip.SetLength(2);
  struct Case {
    double normalized;
    float looping, once;
  };
  // With a length of 2 s, 1.25 loops to a quarter of the clip, 0.5 s, but holds at 2 s when played
  // once. Exactly 1 is already the start of the next loop, so it gives 0. Negative time wraps from
  // the end: -0.25 becomes 0.75 of the clip, 1.5 s, or holds at 0 without looping.
  for (const Case& c : {Case{0, 0, 0}, Case{0.25, 0.5f, 0.5f}, Case{1, 0, 2}, Case{1.25, 0.5f, 2}, Case{3.5, 1, 2},
                        Case{-0.25, 1.5f, 0}}) {
    SCOPED_TRACE(c.normalized);
    EXPECT_NEAR(clip.TimeAt(c.normalized, true), c.looping, 1e-5f);
    EXPECT_NEAR(clip.TimeAt(c.normalized, false), c.once, 1e-5f);
  }
}

TEST(AnimationClipSampling, SampleAnimationPosesTheBonesItFindsAndSkipsTheRest) {
  Scene scene("Preview", true);
  // Made the active scene before the runner is built, so that the runner's objects belong to it.
  Scene::SetActive(&scene);
  GameObject* runner = BuildRunner();
  AnimationClip clip;
  clip.SetLength(1);
  // Axis 0 is X. Half way through a 0 to 40 sweep the leg is turned by 20 degrees, and its
  // position, which has no curve, must stay as built.
  clip.SetCurve("Hips/LegL", BoneProperty::Rotation, 0, AnimationCurve::Linear(0, 0, 1, 40));
  clip.SetCurve("Hips/Tail", BoneProperty::Position, 1, AnimationCurve::Constant(0, 1, 5));
  clip.SampleAnimation(runner->transform(), 0.5f);
  Transform* leg = runner->transform()->Find("Hips/LegL");
  ExpectSameRotation(leg->LocalRotation(), math::Euler(20, 0, 0));
  ExpectNear(leg->LocalPosition(), {-0.1f, 0, 0});
}

// The authored form, read the way the resource store reads a settings asset.
TEST(AnimationClipContent, ReadsTheCompactForm) {
  // A key is written as [time, value], with further numbers for its tangents where needed. The
  // events are listed with the later one first, so the checks below can tell that loading sorts
  // them.
  Json fields = Json::parse(R"({
    "length": 0.5, "loop": true,
    "bones": { "Hips/LegL": { "rotation": { "x": [[0, -30], [0.25, 30], [0.5, -30]] } },
               "Hips": { "position": { "y": [[0, 0.9], [0.5, 1.0, 0.2, 0.2]] } } },
    "events": [ { "time": 0.5, "function": "Step", "string": "R" },
                { "time": 0, "function": "Step", "string": "L", "float": 0.5, "int": 3 } ] })");
  AnimationClip clip;
  LoadContext ctx;
  reflection::ReadObject([&](Visitor& v) { clip.Reflect(v); }, fields, ctx);
  clip.OnLoaded();
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
  EXPECT_TRUE(clip.IsLooping());
  ASSERT_NE(clip.FindBone("Hips/LegL"), nullptr);
  EXPECT_NEAR(clip.FindBone("Hips/LegL")->rotation.x.Evaluate(0.25f), 30, 1e-5f);
  EXPECT_EQ(clip.FindBone("Hips")->position.y.Keys()[1].inTangent, 0.2f);
  ASSERT_EQ(clip.Events().size(), 2u);
  EXPECT_EQ(clip.Events()[0].stringParameter, "L");  // sorted by time
  EXPECT_FLOAT_EQ(clip.Events()[0].floatParameter, 0.5f);
  EXPECT_EQ(clip.Events()[0].intParameter, 3);
}

TEST(AnimationClipContent, UnknownFieldsAreReported) {
  // The misspelt "postion" is the unknown field, and the error has to name it so that an author
  // can find it.
  Json fields = Json::parse(R"({ "length": 1, "bones": { "Hips": { "postion": { "y": [[0, 1]] } } } })");
  AnimationClip clip;
  LoadContext ctx;
  reflection::ReadObject([&](Visitor& v) { clip.Reflect(v); }, fields, ctx);
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("postion"), std::string::npos);
}

TEST(AnimationClipContent, UnplayableValuesAreFixedWithAMessage) {
  struct Case {
    const char* fields;
    float length;
    std::vector<float> eventTimes;
    const char* message;
  };
  // A length of 0 is replaced by the last key's time, 0.8, and -2 without any keys by 1. Event
  // times are pulled into the clip, 30 to 1 and -1 to 0. An event without a function name is
  // dropped, which leaves only the one at 0.2.
  const Case cases[] = {
      {R"({ "length": 0, "bones": { "Hips": { "position": { "x": [[0, 0], [0.8, 1]] } } } })", 0.8f, {}, "length"},
      {R"({ "length": -2 })", 1.f, {}, "length"},
      {R"({ "length": 1, "events": [ { "time": 30, "function": "Hit" } ] })", 1.f, {1.f}, "outside 0..1"},
      {R"({ "length": 1, "events": [ { "time": -1, "function": "Hit" } ] })", 1.f, {0.f}, "outside 0..1"},
      {R"({ "length": 1, "events": [ { "time": 0.5 }, { "time": 0.2, "function": "Hit" } ] })", 1.f, {0.2f}, "no function name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    LogCapture log;
    AnimationClip clip;
    LoadContext ctx;
    reflection::ReadObject([&](Visitor& v) { clip.Reflect(v); }, Json::parse(c.fields), ctx);
    clip.OnLoaded();
    EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    EXPECT_FLOAT_EQ(clip.Length(), c.length);
    // Stops the test on a wrong count, since the loop below indexes the clip's events by the
    // expected size.
    ASSERT_EQ(clip.Events().size(), c.eventTimes.size());
    for (size_t i = 0; i < c.eventTimes.size(); ++i) EXPECT_FLOAT_EQ(clip.Events()[i].time, c.eventTimes[i]);
  }
}

TEST(AnimationClipContent, EditsBumpTheRevision) {
  AnimationClip clip;
  int before = clip.Revision();
  clip.SetCurve("Hips", BoneProperty::Scale, 1, AnimationCurve::Constant(0, 1, 2));
  // Only growth is required, not a step of exactly one, so an edit may raise the revision by more.
  EXPECT_GT(clip.Revision(), before);
  before = clip.Revision();
  clip.AddEvent(Event(0.5f, "Hit"));
  EXPECT_GT(clip.Revision(), before);
  LogCapture log;
  // Axes run from 0 to 2, so 3 must be reported in the log. Whether the revision moves is not
  // checked for this call.
  clip.SetCurve("Hips", BoneProperty::Scale, 3, AnimationCurve::Constant(0, 1, 2));
  EXPECT_TRUE(log.Contains("axis"));
}

}  // namespace
}  // namespace engine::animtest
