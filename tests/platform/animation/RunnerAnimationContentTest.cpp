// The runner's shipped clips and controller: they load without a problem, fit the skeleton
// the character prefab follows, and play a run the way the game drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AnimationTestRig.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace engine::animtest {
namespace {

using Type = AnimatorParameterType;

// What one clip asset must look like. The comparison with events is exact, so adding, dropping or
// reordering an event in the asset means changing the table below too.
struct ShippedClip {
  const char* name;
  bool loop;
  std::vector<std::string> events;  // function names in time order
};

// The list is a function-local static, built on the first call, so the returned reference stays
// valid for the rest of the run.
const std::vector<ShippedClip>& ShippedClips() {
  static const std::vector<ShippedClip> clips = {
      {"Idle", true, {}},
      {"IdleBreathe", true, {}},
      {"Run", true, {"Step", "Step"}},
      {"Jump", false, {"Land"}},
      {"Slide", false, {}},
      {"Punch", false, {"Hit"}},
      {"SpecialPunch", false, {"Hit"}},
      {"Dance", true, {}},
      {"DanceShuffle", true, {"Step", "Step"}},
      {"ShopSelect", true, {"Cheer"}},
      {"PunchingChest", true, {"Hit", "Hit"}},
  };
  return clips;
}

class RunnerAnimationContent : public AnimationTest {
 protected:
  // Resources is static and outlives the fixture, so it is cleared here before the base class
  // takes its own setup down.
  void TearDown() override {
    Resources::Clear();
    AnimationTest::TearDown();
  }
  // Loads an asset and fails the test for a null result, for each reported load error and for
  // anything written to the log meanwhile. The checks are EXPECT because gtest's ASSERT cannot be
  // used in a function that returns a value. The result can therefore be null, and callers check
  // it before use.
  template <class T>
  T* LoadClean(const std::string& path) {
    // Starts capturing before the load, so the text compared below holds what this load said.
    LogCapture log;
    T* asset = Resources::Load<T>(path);
    EXPECT_NE(asset, nullptr) << path;
    for (const std::string& e : Resources::LastErrors()) ADD_FAILURE() << e;
    EXPECT_EQ(log.Text(), "") << path;
    return asset;
  }
};

TEST_F(RunnerAnimationContent, ClipsLoadAndFitTheSkeleton) {
  std::vector<std::string> paths = RunnerBonePaths();
  std::set<std::string> skeleton(paths.begin(), paths.end());
  for (const ShippedClip& shipped : ShippedClips()) {
    SCOPED_TRACE(shipped.name);
    auto* clip = LoadClean<AnimationClip>(std::string("Animation/Clips/") + shipped.name);
    // LoadClean has already recorded the failure; moving on lets the remaining clips still be
    // checked.
    if (!clip) continue;
    EXPECT_EQ(clip->IsLooping(), shipped.loop);
    EXPECT_GT(clip->Length(), 0.f);
    std::vector<std::string> functions;
    for (const AnimationEvent& e : clip->Events()) functions.push_back(e.functionName);
    EXPECT_EQ(functions, shipped.events);
    EXPECT_FALSE(clip->Bones().empty());
    for (const auto& [path, bone] : clip->Bones()) {
      EXPECT_TRUE(skeleton.count(path)) << "not a bone of the runner: " << path;
      for (BoneProperty p : {BoneProperty::Position, BoneProperty::Rotation, BoneProperty::Scale})
        for (int axis = 0; axis < 3; ++axis) {
          const auto& keys = bone.Of(p).Axis(axis).Keys();
          // An axis without keys is not animated, and front() and back() on an empty list would be
          // undefined.
          if (keys.empty()) continue;
          // Keys inside the clip, and loops that end where they start, so a pass joins the next.
          EXPECT_GE(keys.front().time, 0.f) << path;
          EXPECT_LE(keys.back().time, clip->Length() + 1e-4f) << path;
          // A single key is exempt: it has no partner to join up with, so it only has to lie
          // inside the clip.
          if (shipped.loop && keys.size() > 1) {
            EXPECT_NEAR(keys.front().time, 0.f, 1e-6f) << path;
            EXPECT_NEAR(keys.back().time, clip->Length(), 1e-4f) << path;
            EXPECT_NEAR(keys.front().value, keys.back().value, 1e-4f) << path << " does not loop seamlessly";
          }
        }
    }
  }
}

TEST_F(RunnerAnimationContent, ImpactsAndFootstepsAreMarked) {
  auto* run = LoadClean<AnimationClip>("Animation/Clips/Run");
  auto* chest = LoadClean<AnimationClip>("Animation/Clips/PunchingChest");
  ASSERT_TRUE(run && chest);
  EXPECT_EQ(run->Events()[0].stringParameter, "L");
  EXPECT_EQ(run->Events()[1].stringParameter, "R");
  EXPECT_EQ(chest->Events()[0].stringParameter, "L");
  EXPECT_EQ(chest->Events()[1].stringParameter, "R");
  // A punch lands when the fist is furthest forward: the arm's swing is at its extreme.
  auto* punch = LoadClean<AnimationClip>("Animation/Clips/Punch");
  ASSERT_TRUE(punch);
  const AnimationCurve& arm = punch->FindBone("Hips/Spine/ArmR")->rotation.x;
  // Event times are fractions of the clip while curves are sampled in seconds, hence the
  // multiplication: an event at 0.5 in a 0.4 s clip would be sampled at 0.2 s.
  float hit = punch->Events()[0].time * punch->Length();
  // Forward is a negative rotation about x, so the furthest point is the minimum. Starting at 0
  // means only a forward swing can lower it.
  float mostForward = 0;
  for (float t = 0; t <= punch->Length(); t += 0.01f) mostForward = std::min(mostForward, arm.Evaluate(t));
  // The sweep moves in steps of 0.01 s and can miss the exact extreme, so the tolerance is a whole
  // unit of rotation.
  EXPECT_NEAR(arm.Evaluate(hit), mostForward, 1.f);
}

TEST_F(RunnerAnimationContent, ControllerLoadsWithItsParametersAndStates) {
  auto* c = LoadClean<AnimatorController>("Animation/RunnerController");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Problems().empty());
  struct Param {
    const char* name;
    Type type;
  };
  for (const Param& p : {Param{"Speed", Type::Float}, Param{"Run", Type::Bool}, Param{"Jump", Type::Trigger},
                         Param{"Slide", Type::Bool}, Param{"Punch", Type::Trigger}, Param{"SpecialPunch", Type::Trigger},
                         Param{"Dance", Type::Trigger}, Param{"Shop", Type::Bool}, Param{"Chest", Type::Bool},
                         Param{"Idle", Type::Int}}) {
    int i = c->FindParameter(p.name);
    // A missing parameter gives a negative index, so this has to stop the test before the index is
    // used.
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c->Parameters()[i].type, p.type) << p.name;
  }
  // Run takes its speed from this parameter, so a default of 1 plays it at normal pace until the
  // game sets something else.
  EXPECT_FLOAT_EQ(c->Parameters()[c->FindParameter("Speed")].defaultValue.value, 1.f);
  EXPECT_EQ(c->States()[c->DefaultStateIndex()].name, "IdleNEW");
  EXPECT_EQ(c->States()[c->FindState("IdleNEW")].placeholder, "IdleNEW");
  EXPECT_EQ(c->States()[c->FindState("Dance_dummy")].placeholder, "Dance_dummy");
  EXPECT_EQ(c->States()[c->FindState("Run")].speedParameter, "Speed");
  // Every state has its clip (placeholders a fallback), is reachable, and has a way out.
  std::set<int> reached{c->DefaultStateIndex()};
  // A state counts as reached when it is the default one or some transition leads to it.
  for (const AnimatorTransition& t : c->Transitions()) reached.insert(t.toIndex);
  for (int i = 0; i < static_cast<int>(c->States().size()); ++i) {
    const AnimatorState& s = c->States()[i];
    EXPECT_NE(s.clip.Get(), nullptr) << s.name;
    EXPECT_TRUE(reached.count(i)) << s.name << " cannot be reached";
    EXPECT_FALSE(c->TransitionsFrom(i).empty()) << s.name << " has no way out";
  }
}

class RunnerPlaythrough : public RunnerAnimationContent {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can use the controller
  // without checking it again. Both overrides differ from the clips the states would otherwise
  // play, which lets the tests tell an override from a fallback.
  void SetUp() override {
    RunnerAnimationContent::SetUp();
    controller = LoadClean<AnimatorController>("Animation/RunnerController");
    ASSERT_NE(controller, nullptr);
    a = MakeAnimator(controller);
    a->SetOverride("IdleNEW", LoadClean<AnimationClip>("Animation/Clips/IdleBreathe"));
    a->SetOverride("Dance_dummy", LoadClean<AnimationClip>("Animation/Clips/DanceShuffle"));
  }
  // Runs until the state plays on its own (no fade) and says how long that took.
  double ReachSettled(const std::string& state, int maxFrames = 300) {
    double start = Time::TimeAsDouble();
    bool ok = engine->RunUntil([&] { return a->GetCurrentStateInfo().IsName(state) && !a->IsInTransition(); }, maxFrames);
    EXPECT_TRUE(ok) << "never settled in " << state << ", playing " << a->GetCurrentStateInfo().name;
    return Time::TimeAsDouble() - start;
  }
  // Counts over all events recorded since the test began, not since the last call. The text tells
  // apart events that share a function, such as "R" and "Special" for Hit.
  int Hits(const std::string& function, const std::string& text) const {
    int n = 0;
    for (const auto& r : events->records) n += r.function == function && r.text == text;
    return n;
  }

  AnimatorController* controller = nullptr;
  Animator* a = nullptr;
};

TEST_F(RunnerPlaythrough, IdlesRunsJumpsSlidesAndPunches) {
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("IdleNEW"));
  EXPECT_EQ(a->ClipOf("IdleNEW")->Name(), "IdleBreathe");

  a->SetBool("Run", true);
  // The limit covers the whole way from setting the bool to the end of the fade.
  EXPECT_LT(ReachSettled("Run"), 0.3);
  Transform* leg = runner->transform()->Find("Hips/LegL");
  Quaternion before = leg->LocalRotation();
  Frames(10);
  EXPECT_GT(math::Angle(before, leg->LocalRotation()), 5.f);  // the legs swing
  Frames(60);
  EXPECT_GE(Hits("Step", "L"), 1);
  EXPECT_GE(Hits("Step", "R"), 1);
  // The feet alternate, so stopping in the middle of a stride leaves one side at most one step
  // ahead.
  EXPECT_LE(std::abs(Hits("Step", "L") - Hits("Step", "R")), 1);

  a->SetFloat("Speed", 2);
  // No frame runs in between: the state's speed follows the parameter at once.
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().speed, 2.f);

  a->SetTrigger("Jump");
  // This frame starts the fade into Jump. Without it Run would still be the settled state, and the
  // wait below could end before the jump began.
  Frames(1);
  EXPECT_TRUE(a->GetNextStateInfo().IsName("Jump"));
  ReachSettled("Run");
  EXPECT_EQ(events->Count("Land"), 1);

  a->SetTrigger("Punch");
  // Waiting for Punch first proves that it was entered; waiting for Run alone could succeed before
  // the trigger had any effect.
  ReachSettled("Punch");
  ReachSettled("Run");
  EXPECT_EQ(Hits("Hit", "R"), 1);

  a->SetTrigger("SpecialPunch");
  ReachSettled("SpecialPunch");
  ReachSettled("Run");
  EXPECT_EQ(Hits("Hit", "Special"), 1);

  a->SetBool("Slide", true);
  ReachSettled("Slide");
  Frames(90);  // held while the bool is set
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Slide"));
  // The Slide clip does not loop, yet the lowered hips are still in place after 90 frames, so the
  // pose is held.
  EXPECT_NEAR(runner->transform()->Find("Hips")->LocalPosition().y, 0.45f, 1e-3f);
  a->SetBool("Slide", false);
  ReachSettled("Run");

  a->SetBool("Run", false);
  ReachSettled("IdleNEW");
}

TEST_F(RunnerPlaythrough, IdleVariantsFollowTheIdleNumber) {
  struct Step {
    int idle;
    const char* state;
  };
  // Starting from IdleNEW, the six steps take each ordered pair of the three idle states once: 0
  // to 2, 2 to 1, 1 to 2, 2 to 0, 0 to 1 and 1 to 0.
  for (const Step& s : {Step{2, "IdleBreathe"}, Step{1, "Idle"}, Step{2, "IdleBreathe"}, Step{0, "IdleNEW"}, Step{1, "Idle"},
                        Step{0, "IdleNEW"}}) {
    a->SetInteger("Idle", s.idle);
    ReachSettled(s.state);
  }
}

TEST_F(RunnerPlaythrough, DanceShopAndChestScenes) {
  a->SetTrigger("Dance");
  ReachSettled("Dance_dummy");
  EXPECT_EQ(a->ClipOf("Dance_dummy")->Name(), "DanceShuffle");
  Frames(120);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Dance_dummy"));  // dances until something else happens

  // The shop is entered straight from the dance. Dance is a trigger, so there is no bool to clear
  // first.
  a->SetBool("Shop", true);
  ReachSettled("ShopSelect");
  Frames(120);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("ShopSelect"));
  EXPECT_GE(events->Count("Cheer"), 1);
  a->SetBool("Shop", false);
  ReachSettled("IdleNEW");

  a->SetBool("Chest", true);
  ReachSettled("PunchingChest");
  Frames(96);  // two passes
  // At least two rather than exactly two, because hits during the fade in are counted as well.
  EXPECT_GE(Hits("Hit", "L"), 2);
  EXPECT_GE(Hits("Hit", "R"), 2);
  a->SetBool("Chest", false);
  // Both bools change before the next frame, so the controller sees them together.
  a->SetBool("Run", true);
  ReachSettled("Run");
}

TEST_F(RunnerPlaythrough, AnotherRunnerCanIdleAndDanceDifferently) {
  // Looked up before the second MakeAnimator call, which points runner at the new character; the
  // same path then finds the other head.
  Transform* firstHead = runner->transform()->Find("Hips/Spine/Head");
  Animator* other = MakeAnimator(controller);
  // Overrides belong to the animator, not to the controller the two share. This one leaves
  // Dance_dummy alone, so that state falls back to Dance below.
  other->SetOverride("IdleNEW", LoadClean<AnimationClip>("Animation/Clips/Idle"));
  Transform* otherHead = runner->transform()->Find("Hips/Spine/Head");
  Frames(45);  // IdleBreathe turns the head; Idle does not
  EXPECT_GT(math::Angle(firstHead->LocalRotation(), otherHead->LocalRotation()), 5.f);
  EXPECT_EQ(other->ClipOf("Dance_dummy")->Name(), "Dance");
  EXPECT_EQ(a->ClipOf("Dance_dummy")->Name(), "DanceShuffle");
}

}  // namespace
}  // namespace engine::animtest
