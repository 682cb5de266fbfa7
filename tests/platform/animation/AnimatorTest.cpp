/*
 * Plays controllers on a live runner and checks what reaches the bones, the state info and the
 * recorders. A typical test builds a controller with Lettered or NewController, attaches it with
 * MakeAnimator, sets parameters or calls Play or CrossFade, steps some frames and reads the
 * results. Within a frame the animator first advances what is playing, then looks for a
 * transition, then writes the pose. A state entered by a transition of zero duration therefore
 * stands at its start but already shows on the bones at the end of that frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "AnimationTestRig.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::animtest {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

class AnimatorTest : public AnimationTest {
 protected:
  AnimatorController* NewController() {
    controllers.push_back(std::make_unique<AnimatorController>());
    return controllers.back().get();
  }
  // States A, B, C ... holding Hips x = 0, 2, 4 ... and Hips yaw = 0, 90, 180 ..., looping
  // one-second clips; A is the default.
  AnimatorController* Lettered(int count) {
    AnimatorController* c = NewController();
    // The even spacing lets HipsX tell both the state and the progress of a blend: 2 is B alone,
    // and 1 is half way from A to B.
    for (int i = 0; i < count; ++i) {
      std::string name(1, static_cast<char>('A' + i));
      c->AddState(name, Keep(PoseClip(name, 2.f * i, 90.f * i)));
    }
    return c;
  }
  std::string Current(Animator* a) const { return a->GetCurrentStateInfo().name; }
};

TEST_F(AnimatorTest, PlaysTheDefaultStateFromTheFirstFrame) {
  AnimatorController* c = Lettered(2);
  c->SetDefaultState("B");
  Animator* a = MakeAnimator(c);
  Frames(1);
  AnimatorStateInfo info = a->GetCurrentStateInfo();
  EXPECT_TRUE(info.IsName("B"));
  EXPECT_FALSE(info.IsName("A"));
  // The first frame already advances the clip, so the time reads one frame and not zero.
  EXPECT_NEAR(info.normalizedTime, Frame, 1e-6);
  EXPECT_FLOAT_EQ(info.length, 1.f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(HipsX(), 2.f, 1e-5f);
  EXPECT_NEAR(HipsYaw(), 90.f, 1e-3f);
  Frames(59);
  // The time counts passes and does not wrap: 60 frames of a looping one-second clip read 1.0.
  // Looping is no new entry either, so the recorder still holds a single call.
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 1.0, 1e-4);
  EXPECT_EQ(states->calls, (std::vector<std::string>{"enter B"}));
}

TEST_F(AnimatorTest, EachConditionModeGatesItsTransition) {
  struct Case {
    const char* label;
    Type type;
    Mode mode;
    float threshold;
    // fail sets a value that must not open the transition and pass one that must. For Greater and
    // Less, fail sits exactly on the threshold, which shows that both comparisons are strict.
    std::function<void(Animator&)> fail, pass;
  };
  const Case cases[] = {
      {"If bool", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("p", false); }, [](Animator& a) { a.SetBool("p", true); }},
      {"IfNot bool", Type::Bool, Mode::IfNot, 0, [](Animator& a) { a.SetBool("p", true); }, [](Animator& a) { a.SetBool("p", false); }},
      {"If trigger", Type::Trigger, Mode::If, 0, [](Animator& a) { a.ResetTrigger("p"); }, [](Animator& a) { a.SetTrigger("p"); }},
      {"Greater float", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); },
       [](Animator& a) { a.SetFloat("p", 0.51f); }},
      {"Less float", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); },
       [](Animator& a) { a.SetFloat("p", 0.49f); }},
      {"Greater int", Type::Int, Mode::Greater, 2, [](Animator& a) { a.SetInteger("p", 2); }, [](Animator& a) { a.SetInteger("p", 3); }},
      {"Less int", Type::Int, Mode::Less, 2, [](Animator& a) { a.SetInteger("p", 2); }, [](Animator& a) { a.SetInteger("p", 1); }},
      {"Equals int", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("p", 2); }, [](Animator& a) { a.SetInteger("p", 3); }},
      {"NotEqual int", Type::Int, Mode::NotEqual, 3, [](Animator& a) { a.SetInteger("p", 3); },
       [](Animator& a) { a.SetInteger("p", -3); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    AnimatorController* c = Lettered(2);
    c->AddParameter("p", k.type);
    c->AddTransition("A", "B", {When("p", k.mode, k.threshold)}).duration = 0;
    // Runners of earlier cases stay in the scene. MakeAnimator points hips at the newest one, so
    // the checks below read this case's runner.
    Animator* a = MakeAnimator(c);
    k.fail(*a);
    Frames(3);
    EXPECT_EQ(Current(a), "A");
    k.pass(*a);
    // One frame is enough, because the transition is taken and the pose of B is written in the
    // same frame.
    Frames(1);
    EXPECT_EQ(Current(a), "B");
    EXPECT_NEAR(HipsX(), 2.f, 1e-5f);
  }
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  AnimatorController* c = Lettered(2);
  c->AddParameter("run", Type::Bool);
  c->AddParameter("speed", Type::Float);
  c->AddTransition("A", "B", {When("run"), When("speed", Mode::Greater, 1)}).duration = 0;
  Animator* a = MakeAnimator(c);
  a->SetBool("run", true);
  // Only the first condition holds here, since speed is still at its default of 0 and has to
  // exceed 1.
  Frames(2);
  EXPECT_EQ(Current(a), "A");
  a->SetFloat("speed", 2);
  Frames(1);
  EXPECT_EQ(Current(a), "B");
}

// A -> B on trigger t (and bool gate); B goes back to A when it has played once.
class TriggerTest : public AnimatorTest {
 protected:
  Animator* Make() {
    AnimatorController* c = Lettered(2);
    c->AddParameter("t", Type::Trigger);
    // The default of 1 leaves the gate open, so a test that does not care about it can ignore it.
    c->AddParameter("gate", Type::Bool, 1);
    c->AddTransition("A", "B", {When("t"), When("gate")}).duration = 0;
    // No condition guards the way back, so B leaves as soon as its exit time is reached.
    AnimatorTransition& back = c->AddTransition("B", "A");
    back.hasExitTime = true;
    back.duration = 0;
    return MakeAnimator(c);
  }
  // Counts entries in the call log, since a visit to B may have come and gone between two checks.
  int Entered(const std::string& state) const {
    return static_cast<int>(std::count(states->calls.begin(), states->calls.end(), "enter " + state));
  }
};

TEST_F(TriggerTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
  Animator* a = Make();
  Frames(1);
  a->SetTrigger("t");
  Frames(1);
  EXPECT_EQ(Current(a), "B");
  // B starts at zero on the frame that takes the trigger and needs 60 more frames for one pass.
  // The 61st leaves room for rounding.
  Frames(61);
  EXPECT_EQ(Current(a), "A");
  // Two more seconds in A would be plenty for a trigger that was still set to fire again.
  Frames(120);
  EXPECT_EQ(Current(a), "A");
  EXPECT_EQ(Entered("B"), 1);
}

TEST_F(TriggerTest, ATriggerStaysSetUntilATransitionCanUseIt) {
  Animator* a = Make();
  a->SetBool("gate", false);
  a->SetTrigger("t");
  // The closed gate blocks the transition for 30 frames, and a transition that is not taken must
  // not use up the trigger.
  Frames(30);
  EXPECT_EQ(Current(a), "A");
  a->SetBool("gate", true);
  Frames(1);
  EXPECT_EQ(Current(a), "B");
  // Long enough for B to play out and for A to run another second, in which a second entry would
  // show.
  Frames(61 + 60);
  EXPECT_EQ(Entered("B"), 1);
}

TEST_F(TriggerTest, ResetTriggerClearsIt) {
  Animator* a = Make();
  // With the gate closed the trigger stays pending, so the reset below has something to clear
  // before the gate opens.
  a->SetBool("gate", false);
  a->SetTrigger("t");
  Frames(5);
  a->ResetTrigger("t");
  a->SetBool("gate", true);
  Frames(5);
  EXPECT_EQ(Current(a), "A");
}

TEST_F(TriggerTest, SettingATriggerTwiceBeforeItIsUsedFiresOnce) {
  Animator* a = Make();
  a->SetTrigger("t");
  a->SetTrigger("t");
  // A round trip through B takes a little over 60 frames, so 200 frames would show a second entry
  // if the two calls had been queued.
  Frames(200);
  EXPECT_EQ(Entered("B"), 1);
}

TEST_F(AnimatorTest, AnyStateTransitionsFireFromEveryStateAndComeFirst) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "can transition to self" : "cannot transition to self");
    AnimatorController* c = Lettered(3);
    c->AddParameter("go", Type::Bool);
    c->AddParameter("hit", Type::Trigger);
    c->AddTransition("A", "B", {When("go")}).duration = 0;
    c->AddTransition("B", "A", {When("hit")}).duration = 0;  // loses to AnyState
    AnimatorTransition& any = c->AddTransition(AnimatorTransition::AnyState, "C", {When("hit")});
    any.duration = 0;
    any.canTransitionToSelf = toSelf;
    Animator* a = MakeAnimator(c);
    a->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(Current(a), "C");  // from A
    // Goes back to A by hand, so that "go" can lead on to B and the AnyState transition can be
    // tried from there as well.
    a->Play("A");
    a->SetBool("go", true);
    Frames(1);
    EXPECT_EQ(Current(a), "B");
    a->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(Current(a), "C");  // from B, ahead of B's own transition
    Frames(30);
    a->SetTrigger("hit");
    Frames(1);
    int entered = static_cast<int>(std::count(states->calls.begin(), states->calls.end(), "enter C"));
    // C is entered once from A and once from B. The third trigger comes while C is playing and
    // counts only when a transition to self is allowed.
    EXPECT_EQ(entered, toSelf ? 3 : 2);
    double t = a->GetCurrentStateInfo().normalizedTime;
    if (toSelf) EXPECT_NEAR(t, 0, 1e-9);  // restarted, not stepped yet
    else EXPECT_NEAR(t, 31 * Frame, 1e-4);
  }
}

TEST_F(AnimatorTest, ExitTimes) {
  struct Case {
    const char* label;
    bool loop;
    float exitTime;
    double gateOpensAt;  // seconds; negative: no condition
    double expected;     // seconds until the transition
  };
  // A clip that plays once may leave at any time after its exit point, so a gate opening at 0.6 is
  // taken at 0.6. A looping clip has to pass the point again: 0.5 is missed, so it leaves at 1.5.
  // An exit time of 2 means two full passes and is not cut down to its fraction.
  const Case cases[] = {
      {"once, no condition", false, 0.75f, -1, 0.75},
      {"once, condition after the exit time", false, 0.5f, 0.6, 0.6},
      {"loop, condition from the start", true, 0.5f, 0, 0.5},
      {"loop, condition after the exit point: next pass", true, 0.5f, 0.6, 1.5},
      {"loop, exit time past one pass", true, 2.f, 0, 2.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    AnimatorController* c = NewController();
    c->AddParameter("gate", Type::Bool);
    c->AddState("A", Keep(PoseClip("A", 0, 0, 1, k.loop)));
    c->AddState("B", Keep(PoseClip("B", 2)));
    std::vector<AnimatorCondition> conditions;
    // Without the condition the gate parameter has no effect, so setting it below does no harm in
    // the first case.
    if (k.gateOpensAt >= 0) conditions.push_back(When("gate"));
    AnimatorTransition& t = c->AddTransition("A", "B", conditions);
    t.hasExitTime = true;
    t.exitTime = k.exitTime;
    t.duration = 0;
    Animator* a = MakeAnimator(c);
    double start = Time::TimeAsDouble();
    auto elapsed = [&] { return Time::TimeAsDouble() - start; };
    // The small margin absorbs the rounding of summed frame times, which could otherwise make the
    // gate open a frame late.
    if (k.gateOpensAt > 0) engine->RunUntil([&] { return elapsed() >= k.gateOpensAt - 1e-9; }, 1000);
    a->SetBool("gate", true);
    ASSERT_TRUE(engine->RunUntil([&] { return a->GetCurrentStateInfo().IsName("B"); }, 1000));
    // Transitions are taken on frame boundaries, so one may come up to a frame late, but the next
    // check makes sure that it does not come early.
    EXPECT_NEAR(elapsed(), k.expected, 1.01 * Frame);
    EXPECT_GE(elapsed(), k.expected - 1e-6);
  }
}

TEST_F(AnimatorTest, ACrossFadeBlendsHalfWayAtHalfItsDuration) {
  AnimatorController* c = Lettered(2);
  c->AddParameter("go", Type::Trigger);
  c->AddTransition("A", "B", {When("go")}).duration = 0.5f;
  Animator* a = MakeAnimator(c);
  Frames(2);
  a->SetTrigger("go");
  Frames(1);  // the transition starts at the end of this frame's step
  EXPECT_TRUE(a->IsInTransition());
  // The fade has begun but has not advanced yet, so the pose is still purely that of A.
  EXPECT_NEAR(HipsX(), 0.f, 1e-5f);
  Frames(15);
  EXPECT_TRUE(a->IsInTransition());
  // 15 frames are 0.25 of the 0.5 seconds. Half way from 0 to 2 is 1, and half way from 0 to 90
  // degrees is 45.
  EXPECT_NEAR(HipsX(), 1.f, 1e-4f);
  EXPECT_NEAR(HipsYaw(), 45.f, 0.01f);
  // During a fade the state being left remains the current one and the target is the next one. The
  // target's clip runs from the start of the fade.
  EXPECT_EQ(a->GetCurrentStateInfo().name, "A");
  EXPECT_EQ(a->GetNextStateInfo().name, "B");
  EXPECT_NEAR(a->GetNextStateInfo().normalizedTime, 15 * Frame, 1e-4);
  // Makes 31 frames since the fade began, one more than its 30, so that rounding cannot leave it
  // unfinished.
  Frames(16);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_FALSE(a->GetNextStateInfo().valid);
  EXPECT_EQ(Current(a), "B");
  EXPECT_NEAR(HipsX(), 2.f, 1e-5f);
  EXPECT_NEAR(HipsYaw(), 90.f, 1e-3f);
}

TEST_F(AnimatorTest, AnInterruptedFadeContinuesFromTheBlendedPose) {
  AnimatorController* c = Lettered(3);
  Animator* a = MakeAnimator(c);
  Frames(1);
  a->CrossFade("B", 1.f);
  // A fade started by a call between frames advances on the very next frame, so 30 frames are half
  // of its second.
  Frames(30);
  EXPECT_NEAR(HipsX(), 1.f, 1e-4f);
  a->CrossFade("C", 1.f);
  Frames(1);
  // The new fade starts from the blended 1, not from the 2 of B. The way to 4 is 3 long, and a
  // sixtieth of it is 0.05.
  EXPECT_NEAR(HipsX(), 1.f + 3.f / 60.f, 1e-3f);  // from 1 towards 4, no jump
  Frames(29);
  // Half way from 1 to 4. B, the target of the interrupted fade, now counts as the state being
  // left.
  EXPECT_NEAR(HipsX(), 2.5f, 1e-3f);
  EXPECT_EQ(a->GetCurrentStateInfo().name, "B");
  EXPECT_EQ(a->GetNextStateInfo().name, "C");
  Frames(31);
  EXPECT_NEAR(HipsX(), 4.f, 1e-5f);
}

TEST_F(AnimatorTest, TransitionsWaitForARunningCrossFade) {
  AnimatorController* c = Lettered(3);
  c->AddParameter("next", Type::Bool);
  c->AddTransition("A", "B", {When("next")}).duration = 0.5f;
  c->AddTransition("B", "C", {When("next")}).duration = 0.5f;
  Animator* a = MakeAnimator(c);
  // Stays true throughout, so the condition of B -> C holds all through the first fade and only
  // the running fade keeps it back.
  a->SetBool("next", true);
  Frames(1);
  ASSERT_TRUE(a->IsInTransition());
  // 20 frames are a third of a second, still inside the fade of half a second.
  Frames(20);
  EXPECT_EQ(a->GetNextStateInfo().name, "B");
  // C becomes the current state when the second fade ends, which is why the log below already
  // holds the exit of B.
  engine->RunUntil([&] { return a->GetCurrentStateInfo().IsName("C"); }, 200);
  // B -> C was only taken once the fade into B had finished.
  EXPECT_EQ(states->calls, (std::vector<std::string>{"enter A", "enter B", "exit A", "enter C", "exit B"}));
}

TEST_F(AnimatorTest, PlaybackRateIsStateSpeedTimesParameterTimesAnimatorSpeed) {
  struct Case {
    float stateSpeed, parameter, animatorSpeed;
    double expected;  // clip lengths after one second of a two-second clip
  };
  // The expected time is the product of the three factors divided by the clip's two seconds: 1 x 1
  // x 3 gives 1.5. A product of 0 holds the state at its start, and a negative one runs it
  // backwards below zero without clamping.
  for (const Case& k : {Case{1, 1, 1, 0.5}, Case{1, 2, 1, 1.0}, Case{0.5f, 2, 1, 0.5}, Case{1, 1, 3, 1.5},
                        Case{2, 0, 1, 0.0}, Case{1, -1, 1, -0.5}}) {
    SCOPED_TRACE(testing::Message() << k.stateSpeed << " x " << k.parameter << " x " << k.animatorSpeed);
    AnimatorController* c = NewController();
    c->AddParameter("Speed", Type::Float, 1);
    AnimatorState& run = c->AddState("Run", Keep(PoseClip("Run", 0, 0, 2)));
    run.speed = k.stateSpeed;
    run.speedParameter = "Speed";
    Animator* a = MakeAnimator(c);
    a->SetFloat("Speed", k.parameter);
    a->SetSpeed(k.animatorSpeed);
    Frames(60);
    AnimatorStateInfo info = a->GetCurrentStateInfo();
    EXPECT_NEAR(info.normalizedTime, k.expected, 1e-4);
    EXPECT_FLOAT_EQ(info.speed, k.stateSpeed * k.parameter * k.animatorSpeed);
  }
}

TEST_F(AnimatorTest, ChangingTheSpeedParameterChangesTheRateFromThen) {
  AnimatorController* c = NewController();
  c->AddParameter("Speed", Type::Float, 1);
  c->AddState("Run", Keep(PoseClip("Run", 0))).speedParameter = "Speed";
  Animator* a = MakeAnimator(c);
  Frames(30);
  a->SetFloat("Speed", 3);
  Frames(30);
  // Half a second at rate 1 and half a second at rate 3. Applying the new rate to the whole time
  // would read 3.0 instead of 2.0.
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5 + 1.5, 1e-4);
}

TEST_F(AnimatorTest, StatesWithACycleOffsetStartWhereTheParameterSays) {
  AnimatorController* c = NewController();
  c->AddParameter("Offset", Type::Float, 0);
  c->AddParameter("Go", Type::Trigger);
  c->AddState("Idle", Keep(PoseClip("Idle", 0))).cycleOffsetParameter = "Offset";
  c->AddState("Run", Keep(PoseClip("Run", 2))).cycleOffsetParameter = "Offset";
  c->AddState("Plain", Keep(PoseClip("Plain", 4)));
  c->AddTransition("Idle", "Run", {When("Go")}).duration = 0;
  c->AddTransition("Run", "Plain", {When("Go")}).duration = 0;
  // Both animators share one controller, yet each has its own parameter values, so their offsets
  // can differ.
  Animator* early = MakeAnimator(c);
  Animator* late = MakeAnimator(c);
  early->SetFloat("Offset", 0.25f);
  late->SetFloat("Offset", 1.7f);  // only the fraction counts
  Frames(1);
  // 1.7 counts as 0.7, and 0.7 - 0.25 is 0.45. Both advance at the same rate, so the difference
  // stays constant however many frames have run.
  EXPECT_NEAR(late->GetCurrentStateInfo().normalizedTime - early->GetCurrentStateInfo().normalizedTime, 0.45, 1e-4);
  for (Animator* a : {early, late}) a->SetTrigger("Go");
  Frames(1);
  ASSERT_EQ(Current(early), "Run");
  EXPECT_NEAR(late->GetCurrentStateInfo().normalizedTime - early->GetCurrentStateInfo().normalizedTime, 0.45, 1e-4);
  // Run begins at its own offset of 0.25. Time played in Idle is not carried over into it.
  EXPECT_LT(early->GetCurrentStateInfo().normalizedTime, 0.3);
  for (Animator* a : {early, late}) a->SetTrigger("Go");
  Frames(1);
  ASSERT_EQ(Current(late), "Plain");
  EXPECT_LT(late->GetCurrentStateInfo().normalizedTime, 0.05) << "a state without an offset starts at its beginning";
}

TEST_F(AnimatorTest, OverridesReplaceAPlaceholderPerAnimator) {
  AnimatorController* c = NewController();
  AnimationClip* idle = Keep(PoseClip("Idle", 1));
  AnimationClip* breathe = Keep(PoseClip("IdleBreathe", 3));
  c->AddState("IdleNEW", idle).placeholder = "IdleNEW";
  Animator* plain = MakeAnimator(c);
  // The next MakeAnimator points hips at the second runner, so the first one's bone is saved here.
  Transform* plainHips = hips;
  Animator* custom = MakeAnimator(c);
  // Set on one animator alone. The shared controller is not changed, so the plain runner keeps the
  // state's own clip.
  custom->SetOverride("IdleNEW", breathe);
  Frames(1);
  EXPECT_NEAR(plainHips->LocalPosition().x, 1.f, 1e-5f);
  EXPECT_NEAR(HipsX(), 3.f, 1e-5f);
  EXPECT_EQ(plain->ClipOf("IdleNEW"), idle);
  EXPECT_EQ(custom->ClipOf("IdleNEW"), breathe);
  // A null clip removes the override and brings back the state's own clip.
  custom->SetOverride("IdleNEW", nullptr);
  Frames(1);
  EXPECT_NEAR(HipsX(), 1.f, 1e-5f);
}

TEST_F(AnimatorTest, APlaceholderWithoutClipOrOverrideHoldsTheRestPose) {
  AnimatorController* c = NewController();
  c->AddState("Dance_dummy").placeholder = "Dance_dummy";
  c->AddState("Other", Keep(PoseClip("Other", 5)));
  LogCapture log;
  Animator* a = MakeAnimator(c);
  // Moves Hips to 5 first, so that the return to the rest pose can be seen.
  a->Play("Other");
  Frames(1);
  EXPECT_NEAR(HipsX(), 5.f, 1e-5f);
  a->Play("Dance_dummy");
  Frames(1);
  EXPECT_NEAR(HipsX(), 0.f, 1e-5f);  // Hips' rest x
  EXPECT_TRUE(log.Contains("no override for 'Dance_dummy'"));
  // Set while the state is already playing. The new clip shows on the next frame without another
  // Play.
  a->SetOverride("Dance_dummy", Keep(PoseClip("Dance", 7)));
  Frames(1);
  EXPECT_NEAR(HipsX(), 7.f, 1e-5f);
}

TEST_F(AnimatorTest, OverridesCanNameTheClipAState) {
  AnimatorController* c = NewController();
  c->AddState("Walk", Keep(PoseClip("Walk", 1)));
  Animator* a = MakeAnimator(c);
  // The state names no placeholder here, so the override is matched by the name "Walk" alone.
  a->SetOverride("Walk", Keep(PoseClip("Strut", 6)));
  Frames(1);
  EXPECT_NEAR(HipsX(), 6.f, 1e-5f);
}

TEST_F(AnimatorTest, AuthoredFields) {
  AnimatorController* c = NewController();
  c->AddState("IdleNEW", Keep(PoseClip("Idle", 1))).placeholder = "IdleNEW";
  AnimationClip* over = Keep(PoseClip("IdleBreathe", 3));
  c->SetResourcePath("Animation/RunnerController");
  // Starts without a controller, so the one checked below can only have come from the fields.
  Animator* a = MakeAnimator(nullptr);
  LoadContext ctx;
  // Knows just the two paths in the JSON. A reference read wrongly would come back null and fail
  // the checks below.
  ctx.loadResource = [&](const std::string& path) -> Object* {
    if (path == "Animation/RunnerController") return c;
    if (path == "Animation/Clips/IdleBreathe") return over;
    return nullptr;
  };
  Json fields = Json::parse(R"({ "controller": "@Animation/RunnerController", "speed": 0.5, "updateMode": "UnscaledTime",
                                 "keepStateOnDisable": true, "overrides": { "IdleNEW": "@Animation/Clips/IdleBreathe" } })");
  reflection::ReadObject([&](Visitor& v) { a->Reflect(v); }, fields, ctx);
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_EQ(a->Controller(), c);
  EXPECT_EQ(a->GetOverride("IdleNEW"), over);
  EXPECT_FLOAT_EQ(a->Speed(), 0.5f);
  EXPECT_EQ(a->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
  EXPECT_TRUE(a->KeepStateOnDisable());
  Frames(1);
  EXPECT_NEAR(HipsX(), 3.f, 1e-5f);
  // A clone plays the same way: the authored fields are copied.
  GameObject* copy = Object::Instantiate(runner);
  Frames(1);
  EXPECT_NEAR(copy->transform()->Find("Hips")->LocalPosition().x, 3.f, 1e-5f);
  EXPECT_EQ(copy->GetComponent<Animator>()->GetOverride("IdleNEW"), over);
}

// ---- Events ----------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOncePerCrossingIncludingLoopWraps) {
  AnimationClip* clip = Keep(PoseClip("Loop", 0, 0, 1, true));
  // Added out of order on purpose: delivery must follow the event times, not the order of the
  // AddEvent calls.
  clip->AddEvent(Event(0.5f, "Mid"));
  clip->AddEvent(Event(1.f, "End"));
  clip->AddEvent(Event(0.f, "Start"));
  AnimatorController* c = NewController();
  c->AddState("Loop", clip);
  MakeAnimator(c);
  Frames(140);  // 2.33 passes
  std::vector<std::string> order;
  for (const auto& r : events->records) order.push_back(r.function);
  // At the loop seam the event at 1 ends one pass before the event at 0 opens the next, so End
  // comes ahead of Start.
  EXPECT_EQ(order, (std::vector<std::string>{"Start", "Mid", "End", "Start", "Mid", "End", "Start"}));
  // Each arrived on the frame playback passed it.
  for (const auto& r : events->records) {
    double passed = r.function == "Mid" ? 0.5 : 0.0;
    // The remainder is how far playback had gone past the event, and it must be within one frame.
    // Adding 10 keeps the argument of fmod positive without changing the fraction. End and Start
    // share 0.0 because 1.0 and 0.0 have the same fraction.
    EXPECT_LE(std::fmod(r.stateTime - passed + 10.0, 1.0), Frame + 1e-6) << r.function << " at " << r.stateTime;
  }
}

TEST_F(AnimatorTest, LargeStepsSendEveryPassTheyCover) {
  // A frame of 0.25 seconds covers a clip of 0.1 seconds two and a half times.
  clock->SetFrameSeconds(0.25);
  AnimationClip* clip = Keep(PoseClip("Fast", 0, 0, 0.1f, true));
  clip->AddEvent(Event(0.3f, "Tick"));
  AnimatorController* c = NewController();
  c->AddState("Fast", clip);
  MakeAnimator(c);
  std::vector<int> perFrame;
  for (int i = 0; i < 4; ++i) {
    size_t before = events->records.size();
    Frames(1);
    perFrame.push_back(static_cast<int>(events->records.size() - before));
  }
  // 2.5 passes a frame: ticks at 0.3, 1.3, 2.3 | 3.3, 4.3 | 5.3, 6.3, 7.3 | 8.3, 9.3.
  EXPECT_EQ(perFrame, (std::vector<int>{3, 2, 3, 2}));
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopSendsItsEventsOnce) {
  clock->SetFrameSeconds(0.25);
  AnimationClip* clip = Keep(PoseClip("Once", 0, 0, 0.2f, false));
  clip->AddEvent(Event(1.f, "B"));
  clip->AddEvent(Event(0.5f, "A"));
  AnimatorController* c = NewController();
  c->AddState("Once", clip);
  MakeAnimator(c);
  // The step of 0.25 seconds overshoots the 0.2-second clip. The event at 1.0 sits on the very end
  // and must still be sent, and in time order.
  Frames(1);  // the whole clip and more in one step
  ASSERT_EQ(events->records.size(), 2u);
  EXPECT_EQ(events->records[0].function, "A");
  EXPECT_EQ(events->records[1].function, "B");
  // The state stays current after its clip has ended, but the events are not sent again.
  Frames(10);
  EXPECT_EQ(events->records.size(), 2u);
}

TEST_F(AnimatorTest, LandingExactlyOnAnEventSendsItOnce) {
  clock->SetFrameSeconds(0.25);
  AnimationClip* clip = Keep(PoseClip("Loop", 0, 0, 1, true));
  clip->AddEvent(Event(0.5f, "Mid"));
  clip->AddEvent(Event(0.f, "Start"));
  AnimatorController* c = NewController();
  c->AddState("Loop", clip);
  MakeAnimator(c);
  // A step includes the point where it ends and leaves out the one where it began: 0.25 to 0.5
  // sends Mid, and 0.5 to 0.75 does not send it again.
  Frames(2);  // lands on 0.5
  EXPECT_EQ(events->Count("Mid"), 1);
  Frames(1);
  EXPECT_EQ(events->Count("Mid"), 1);
  Frames(1);  // lands on 1.0
  // Start was sent once when playback began at 0 and once on landing at 1.0, the seam between the
  // passes.
  EXPECT_EQ(events->Count("Start"), 2);
  Frames(1);
  EXPECT_EQ(events->Count("Start"), 2);
  EXPECT_EQ(events->Count("Mid"), 1);
}

TEST_F(AnimatorTest, EventsCarryTheirParametersAndWhoSentThem) {
  AnimationClip* clip = Keep(PoseClip("Punch", 0, 0, 0.5f, false));
  // 0.4 of half a second is 0.2 seconds, well within the 30 frames below.
  AnimationEvent hit = Event(0.4f, "Hit", "R");
  hit.floatParameter = 2.5f;
  hit.intParameter = 7;
  clip->AddEvent(hit);
  AnimatorController* c = NewController();
  c->AddState("Punch", clip);
  Animator* a = MakeAnimator(c);
  // A second receiver on the same object, switched off. It must hear nothing while the enabled one
  // gets the event.
  AnimEventRecorder* disabled = runner->AddComponent<AnimEventRecorder>();
  disabled->SetEnabled(false);
  Frames(30);
  ASSERT_EQ(events->records.size(), 1u);
  EXPECT_EQ(events->last.functionName, "Hit");
  EXPECT_EQ(events->last.stringParameter, "R");
  EXPECT_FLOAT_EQ(events->last.floatParameter, 2.5f);
  EXPECT_EQ(events->last.intParameter, 7);
  EXPECT_EQ(events->last.stateName, "Punch");
  EXPECT_EQ(events->last.clip, clip);
  EXPECT_EQ(events->last.animator, a);
  EXPECT_TRUE(disabled->records.empty());
}

TEST_F(AnimatorTest, TheStateFadingOutStillSendsItsEvents) {
  AnimationClip* run = Keep(PoseClip("Run", 0, 0, 0.2f, true));
  run->AddEvent(Event(0.5f, "Step"));
  AnimatorController* c = NewController();
  c->AddState("Run", run);
  c->AddState("Stop", Keep(PoseClip("Stop", 1)));
  Animator* a = MakeAnimator(c);
  Frames(1);
  a->CrossFade("Stop", 0.5f);
  // Step is the only event in this test, so the count also serves as the index of the first record
  // sent during the fade.
  int before = events->Count("Step");
  Frames(30);
  // The fade of 0.5 seconds covers two and a half passes of the 0.2-second clip, so at least two
  // steps must come from the state being left.
  EXPECT_GE(events->Count("Step") - before, 2);
  for (auto it = events->records.begin() + before; it != events->records.end(); ++it) EXPECT_EQ(it->state, "Run");
  // Once the fade is over Run no longer plays, and the count has to stand still.
  engine->RunUntil([&] { return !a->IsInTransition(); }, 100);
  before = events->Count("Step");
  Frames(30);
  EXPECT_EQ(events->Count("Step"), before);
}

// ---- State callbacks -------------------------------------------------------------------

TEST_F(AnimatorTest, StateCallbacksComeInOrder) {
  AnimatorController* c = Lettered(5);
  c->AddParameter("home", Type::Trigger);
  c->AddTransition("E", "A", {When("home")}).duration = 0;
  Animator* a = MakeAnimator(c);
  Frames(1);
  EXPECT_EQ(states->calls, (std::vector<std::string>{"enter A"}));
  // 0.1 seconds are six frames: after five A has not been left yet, after seven it has.
  a->CrossFade("B", 0.1f);
  EXPECT_EQ(states->calls.back(), "enter B");  // when the fade starts
  Frames(5);
  EXPECT_EQ(states->calls.size(), 2u);
  Frames(2);
  EXPECT_EQ(states->calls.back(), "exit A");  // when it ends
  // Play cuts, so B is exited before C is entered. A fade works the other way round, entering its
  // target at once and exiting its source at the end.
  a->Play("C");
  a->CrossFade("D", 0.5f);
  Frames(3);
  a->CrossFade("E", 0.5f);  // interrupts: C is gone at once, D fades out from here
  engine->RunUntil([&] { return !a->IsInTransition(); }, 100);
  a->SetTrigger("home");
  Frames(1);
  // The interrupted fade from C to D ends with the exit of C, then E is entered, and D is exited
  // when the last fade is done. The zero-length transition home exits E before it enters A, just
  // like Play.
  EXPECT_EQ(states->calls, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B", "enter C", "enter D",
                                                      "exit C", "enter E", "exit D", "exit E", "enter A"}));
}

TEST_F(AnimatorTest, ACallbackMayChangeTheState) {
  AnimatorController* c = Lettered(3);
  Animator* a = MakeAnimator(c);
  states->onEnter = [](Animator& animator, const std::string& state) {
    // The test for B matters because Play raises this callback again, this time for C.
    if (state == "B") animator.Play("C");
  };
  Frames(1);
  a->CrossFade("B", 0.2f);
  Frames(1);
  EXPECT_EQ(Current(a), "C");
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_NEAR(HipsX(), 4.f, 1e-5f);
  // The fade is abandoned from inside its own entry callback. Both of its states are exited, A and
  // then B, before C is entered.
  EXPECT_EQ(states->calls, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B", "enter C"}));
}

TEST_F(AnimatorTest, AnEventReceiverMayDestroyTheAnimatorsObject) {
  AnimationClip* clip = Keep(PoseClip("Loop", 0, 0, 0.1f, true));
  clip->AddEvent(Event(0.2f, "Boom"));
  clip->AddEvent(Event(0.6f, "After"));
  AnimatorController* c = NewController();
  c->AddState("Loop", clip);
  MakeAnimator(c);
  // Counted outside the recorder, because the recorder is destroyed together with its object.
  int calls = 0;
  Scene* s = scene.get();
  GameObject* go = runner;
  events->onEvent = [&calls, s, go](const AnimationEvent& e) {
    ++calls;
    if (e.functionName == "Boom") s->DestroyImmediate(go);
  };
  // Covers about three passes of the clip. "After" is due later in the same pass as "Boom", so a
  // second call would mean that the animator played on.
  Frames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->Find("Runner"), nullptr);
}

TEST_F(AnimatorTest, ReceiversAddedOrRemovedOnTheObjectHearFromTheNextEventOn) {
  // Two events a frame apart, then a pass later the same two again. A receiver added by the
  // first event's handler hears the second one but not the first; a receiver removed between
  // passes hears nothing more; the animator's list of receivers must follow both.
  AnimationClip* clip = Keep(PoseClip("Loop", 0, 0, 1, true));
  clip->AddEvent(Event(0.25f, "First"));
  clip->AddEvent(Event(0.26f, "Second"));
  AnimatorController* c = NewController();
  c->AddState("Loop", clip);
  MakeAnimator(c);
  AnimEventRecorder* late = nullptr;
  events->onEvent = [&](const AnimationEvent& e) {
    // The test on late keeps the second pass from adding another receiver.
    if (e.functionName == "First" && !late) late = runner->AddComponent<AnimEventRecorder>();
  };
  // The events fall on 0.25 and 0.26 seconds, that is on frames 15 and 16, so both have been sent
  // by now.
  Frames(20);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(events->Count("First"), 1);
  EXPECT_EQ(late->Count("First"), 0) << "added while the first event was going out";
  EXPECT_EQ(late->Count("Second"), 1);
  // Removes just this component. The runner, its animator and the late receiver go on.
  scene->DestroyImmediate(events);
  events = nullptr;
  // 80 frames in all reach 1.33 passes, so each event has been sent once more.
  Frames(60);
  EXPECT_EQ(late->Count("First"), 1);
  EXPECT_EQ(late->Count("Second"), 2);
  AnimStateRecorder* listener = runner->AddComponent<AnimStateRecorder>();
  // Playing the state that is already playing restarts it with an exit and an entry. Both calls
  // come at once, without a frame, and reach the listener added just before.
  runner->GetComponent<Animator>()->Play("Loop");
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"exit Loop", "enter Loop"}));
}

// ---- Bones -----------------------------------------------------------------------------

TEST_F(AnimatorTest, MissingBonesAreSkippedAndFoundWhenTheyAppear) {
  AnimationClip* clip = Keep(PoseClip("Pose", 1.5f));
  // The runner has no Tail, so this curve has no target until the test creates one.
  clip->SetCurve("Hips/Tail", BoneProperty::Position, 1, AnimationCurve::Constant(0, 1, 9));
  clip->SetCurve("Hips/LegL", BoneProperty::Rotation, 0, AnimationCurve::Constant(0, 1, 30));
  AnimatorController* c = NewController();
  c->AddState("Pose", clip);
  LogCapture log;
  MakeAnimator(c);
  Frames(3);
  EXPECT_NEAR(HipsX(), 1.5f, 1e-5f);
  // Three frames have played, but the missing bone is reported once.
  EXPECT_EQ(log.Count("no bone 'Hips/Tail'"), 1);
  // A bone destroyed while playing is looked for again; nothing else stops.
  scene->DestroyImmediate(hips->Find("LegL")->gameObject());
  Frames(2);
  EXPECT_NEAR(HipsX(), 1.5f, 1e-5f);
  // A new object at the old path. The animator has to find it by name again, as it has to find
  // Tail for the first time.
  GameObject* leg = GameObject::Create("LegL");
  leg->transform()->SetParent(hips, false);
  GameObject* tail = GameObject::Create("Tail");
  tail->transform()->SetParent(hips, false);
  Frames(1);
  EXPECT_NEAR(math::EulerAngles(leg->transform()->LocalRotation()).x, 30.f, 1e-3f);
  EXPECT_NEAR(tail->transform()->LocalPosition().y, 9.f, 1e-5f);
}

TEST_F(AnimatorTest, OnlyAnimatedPropertiesAreWrittenAndUnplayedOnesGoBackToRest) {
  AnimationClip* nod = Keep(PoseClip("Nod", 1));
  nod->SetCurve("Hips/Spine/Head", BoneProperty::Rotation, 0, AnimationCurve::Constant(0, 1, 30));
  AnimatorController* c = NewController();
  c->AddState("Nod", nod);
  c->AddState("Still", Keep(PoseClip("Still", 2)));
  Animator* a = MakeAnimator(c);
  Transform* spine = hips->Find("Spine");
  Transform* head = spine->Find("Head");
  // The rig puts the spine at 0.15. The value 0.5 has to survive both clips, because neither has a
  // curve for it.
  spine->SetLocalPosition({0, 0.5f, 0});  // nothing animates the spine's position
  Frames(1);
  EXPECT_NEAR(math::EulerAngles(head->LocalRotation()).x, 30.f, 1e-3f);
  a->Play("Still");
  Frames(1);
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::fabs(glm::dot(head->LocalRotation(), math::Identity())), 1.f, 1e-6f);
  EXPECT_NEAR(head->LocalPosition().y, 0.55f, 1e-6f);
  EXPECT_NEAR(spine->LocalPosition().y, 0.5f, 1e-6f);
}

TEST_F(AnimatorTest, RebindRestoresTheRestPoseAndStartsOver) {
  AnimatorController* c = Lettered(2);
  Animator* a = MakeAnimator(c);
  a->Play("B");
  Frames(1);
  EXPECT_NEAR(HipsX(), 2.f, 1e-5f);
  a->Rebind();
  // The rest pose is back as soon as Rebind returns, without a frame in between.
  EXPECT_NEAR(HipsX(), 0.f, 1e-6f);
  EXPECT_NEAR(hips->LocalPosition().y, 0.9f, 1e-6f);
  Frames(1);
  // The earlier Play is forgotten, so the default state starts again.
  EXPECT_EQ(Current(a), "A");
}

// ---- Lifecycle and bad input -----------------------------------------------------------

TEST_F(AnimatorTest, DisablingStartsOverUnlessTheStateIsKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    AnimatorController* c = Lettered(2);
    c->AddParameter("flag", Type::Bool);
    Animator* a = MakeAnimator(c);
    a->SetKeepStateOnDisable(keep);
    a->Play("B");
    a->SetBool("flag", true);
    Frames(2);
    runner->SetActive(false);
    Frames(2);
    runner->SetActive(true);
    Frames(1);
    // Being disabled resets both the state and the parameters to the controller's defaults unless
    // the animator is told to keep them.
    EXPECT_EQ(Current(a), keep ? "B" : "A");
    EXPECT_EQ(a->GetBool("flag"), keep);
  }
}

TEST_F(AnimatorTest, UnscaledTimeKeepsPlayingWhileTheGameIsPaused) {
  for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
    AnimatorController* c = Lettered(1);
    Animator* a = MakeAnimator(c);
    a->SetUpdateMode(mode);
    Time::SetTimeScale(0);
    Frames(30);
    // The scale is shared by the whole process, so it is set back before the next mode or the next
    // test runs.
    Time::SetTimeScale(1);
    // At scale 0 the normal mode gets no time at all, while 30 unscaled frames play half of the
    // one-second clip.
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, mode == AnimatorUpdateMode::Normal ? 0.0 : 0.5, 1e-4);
  }
}

TEST_F(AnimatorTest, BadCallsAreLoggedOnceAndChangeNothing) {
  AnimatorController* c = Lettered(2);
  c->AddParameter("flag", Type::Bool);
  c->AddTransition("A", "B", {When("flag")}).duration = 0;
  LogCapture log;
  Animator* a = MakeAnimator(c);
  // Repeats each bad call, so that the counts of 1 below show that it is logged once and not on
  // every call.
  for (int i = 0; i < 3; ++i) {
    a->SetBool("nope", true);
    a->SetFloat("flag", 1);
    a->SetTrigger("flag");
    a->Play("Nowhere");
  }
  a->SetFloat("flag", std::nanf(""));
  EXPECT_FALSE(a->GetBool("nope"));
  EXPECT_EQ(a->GetInteger("flag"), 0);
  a->SetSpeed(std::numeric_limits<float>::infinity());
  Frames(3);
  // Neither SetFloat nor SetTrigger may have set the Bool, or the transition to B would have been
  // taken.
  EXPECT_EQ(Current(a), "A");
  // The infinite speed was refused and the earlier value kept.
  EXPECT_FLOAT_EQ(a->Speed(), 1.f);
  EXPECT_EQ(log.Count("SetBool of unknown parameter 'nope'"), 1);
  EXPECT_EQ(log.Count("GetBool of unknown parameter 'nope'"), 1);
  EXPECT_EQ(log.Count("SetFloat of parameter 'flag', which is of type Bool, not Float"), 1);
  EXPECT_EQ(log.Count("SetTrigger of parameter 'flag', which is of type Bool, not Trigger"), 1);
  EXPECT_EQ(log.Count("no state 'Nowhere'"), 1);
}

TEST_F(AnimatorTest, WithoutAControllerNothingPlays) {
  LogCapture log;
  Animator* a = MakeAnimator(nullptr);
  Frames(3);
  EXPECT_FALSE(a->GetCurrentStateInfo().valid);
  EXPECT_NEAR(HipsX(), 0.f, 1e-6f);
  EXPECT_EQ(log.Count("has no controller"), 1);
  // An animator that has been running empty takes a controller later and plays as usual from the
  // next frame.
  a->SetController(Lettered(2));
  a->Play("B");
  Frames(1);
  EXPECT_NEAR(HipsX(), 2.f, 1e-5f);
}

TEST_F(AnimatorTest, AnEditedControllerKeepsWhatIsPlayingByName) {
  AnimatorController* c = Lettered(2);
  c->AddParameter("count", Type::Int);
  Animator* a = MakeAnimator(c);
  a->Play("B");
  a->SetInteger("count", 4);
  Frames(10);
  c->AddParameter("extra", Type::Float);
  c->AddState("C", Keep(PoseClip("C", 9)));
  // Fires only if the edit kept B playing and count at 4, so arriving in C proves both.
  c->AddTransition("B", "C", {When("count", Mode::Equals, 4)}).duration = 0;
  Frames(1);
  EXPECT_EQ(Current(a), "C");
  EXPECT_EQ(a->GetInteger("count"), 4);
  EXPECT_NEAR(HipsX(), 9.f, 1e-5f);
}

TEST_F(AnimatorTest, SwitchingControllersStartsOverWithTheirDefaults) {
  AnimatorController* first = Lettered(2);
  first->AddParameter("x", Type::Float, 1);
  AnimatorController* second = Lettered(3);
  // Both controllers declare "x". The 3 set under the first must not carry over, so the second
  // one's default of 5 is expected.
  second->AddParameter("x", Type::Float, 5);
  second->SetDefaultState("C");
  Animator* a = MakeAnimator(first);
  a->Play("B");
  a->SetFloat("x", 3);
  Frames(1);
  a->SetController(second);
  Frames(1);
  EXPECT_EQ(Current(a), "C");
  EXPECT_FLOAT_EQ(a->GetFloat("x"), 5.f);
}

}  // namespace
}  // namespace engine::animtest

namespace engine::animtest {
namespace {

// Interface clips slide a rectangle and fade a canvas group beside the usual scale, on real
// time when asked: a slowed game must not slow its menus.
TEST_F(AnimatorTest, InterfaceClipsSlideAndFadeOnRealTime) {
  auto clip = std::make_unique<AnimationClip>();
  LoadContext ctx;
  // The path "." is the animator's own object. Each key is a time in seconds and a value, and here
  // the times span the clip's one second.
  reflection::ReadObject([&](Visitor& v) { clip->Reflect(v); },
                         Json::parse(R"({ "length": 1, "loop": false, "bones": {
                             ".": { "alpha": [[0, 0], [1, 1]], "scale": { "x": [[0, 0.5], [1, 1]] } },
                             "Knob": { "anchoredPosition": { "x": [[0, -100], [1, 100]] } },
                             "Plain": { "alpha": [[0, 0], [1, 1]] } } })"),
                         ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  clip->Validate();
  AnimatorController* c = NewController();
  c->AddState("Show", Keep(std::move(clip)));

  GameObject* panel = GameObject::Create("Panel");
  RectTransform::Ensure(panel);
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* knob = GameObject::Create("Knob");
  knob->transform()->SetParent(panel->transform(), false);
  RectTransform* knobRect = RectTransform::Ensure(knob);
  // Set before the first frame. The clip has keys for x alone, so y has to stay at 40.
  knobRect->SetAnchoredPosition({0, 40});
  // Alpha on an object without a canvas group is skipped, not an error.
  GameObject::Create("Plain")->transform()->SetParent(panel->transform(), false);

  // The panel has no Hips, so this test reads its own pointers instead of HipsX and HipsYaw.
  Animator* a = MakeAnimator(c, panel);
  a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Time::SetTimeScale(0.1f);
  Frames(30);  // half a second of real time, a twentieth of game time
  // Half way through the second alpha is 0.5, the scale has gone from 0.5 to 0.75, and the knob
  // has moved from -100 to 0. The knob covers about 3.3 units a frame, so its tolerance of 8
  // allows for roughly two frames.
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
  EXPECT_NEAR(panel->transform()->LocalScale().x, 0.75f, 0.03f);
  EXPECT_NEAR(knobRect->AnchoredPosition().x, 0.f, 8.f);
  EXPECT_FLOAT_EQ(knobRect->AnchoredPosition().y, 40.f) << "an axis without keys keeps its value";
  // Makes 70 frames, past the end of the clip, which does not loop and holds its last keys.
  Frames(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
  EXPECT_FLOAT_EQ(knobRect->AnchoredPosition().x, 100.f);

  // Rebinding puts the authored values back.
  a->Rebind();
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
  // The x the knob had before the clip first moved it, not the -100 at the clip's start.
  EXPECT_FLOAT_EQ(knobRect->AnchoredPosition().x, 0.f);
  Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace engine::animtest
