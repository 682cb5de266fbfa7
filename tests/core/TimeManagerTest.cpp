/*
 * Drives the time manager through immediate scale changes and tweened ones, then reads back the
 * engine's global time settings. The fixture saves the unscaled physics step and frame-delta cap
 * during set-up, and ExpectScale compares both with those saved values multiplied by the expected
 * scale. Tween tests advance the clock in real seconds, since game time slows down while a change
 * is under way. They also check the switching flag and count completion callbacks, so a change
 * that ends early, twice or not at all shows up.
 */
#include <cmath>
#include <vector>

#include "../GameTestFixture.h"
#include "core/TimeChangeInfo.h"
#include "core/TimeManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenManager.h"

namespace {

class FixedStepCounter : public engine::Behaviour {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

class TimeManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    fixedStep = engine::Time::FixedDeltaTime();
    maxDelta = engine::Time::MaximumDeltaTime();
    time = TimeManager::Instance();
  }
  // Expected values come from the settings saved in SetUp, not from the previous scale, so
  // rounding or compounding across several changes would fail here. At scale 0 both the step and
  // the cap must be 0; the finiteness check catches a cap that was rescaled by dividing by an old
  // scale of 0.
  void ExpectScale(float scale) {
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale);
    EXPECT_FLOAT_EQ(time->CurrentValue(), scale);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), fixedStep * scale, 1e-6f);
    EXPECT_NEAR(engine::Time::MaximumDeltaTime(), maxDelta * scale, 1e-5f);
    EXPECT_TRUE(std::isfinite(engine::Time::MaximumDeltaTime()));
  }

  float fixedStep = 0;
  float maxDelta = 0;
  TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, PresetsOfTheTimeChanges) {
  struct Row {
    TimeChangeInfo info;
    float scale;
    float duration;
  };
  const std::vector<Row> rows = {{TimeChangeInfo::DefaultForce(), 1.f, 0.f},
                                 {TimeChangeInfo::Default(), 1.f, 0.5f},
                                 {TimeChangeInfo::DefaultSlowMo(), 0.05f, 0.5f},
                                 {TimeChangeInfo::DefaultSlowMoForce(), 0.05f, 0.f}};
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(row.info.TimeScale, row.scale);
    EXPECT_FLOAT_EQ(row.info.SwitchDuration, row.duration);
  }
  EXPECT_EQ(TimeManager::DefaultTimeScale, 1.f);
}

TEST_F(TimeManagerTest, SetScalesTheFixedStepAndTheFrameDeltaCap) {
  // Running 0.5, 2, 0.05 and 1 in a row proves that scales replace each other: multiplied
  // together, the first two would already give 1 instead of 2.
  for (float scale : {0.5f, 2.f, 0.05f, 1.f}) {
    SCOPED_TRACE(scale);
    time->Set(scale);
    ExpectScale(scale);
  }
}

TEST_F(TimeManagerTest, StoppingTimeAndStartingItAgainKeepsTheCapFinite) {
  time->SetTimeScale(0.f);
  ExpectScale(0.f);
  time->SetTimeScale(0.5f);
  ExpectScale(0.5f);
  // Stopping twice in a row makes zero both the old and the new scale, the case where a ratio of
  // the two would be 0/0.
  time->SetTimeScale(0.f);
  time->SetTimeScale(0.f);
  time->SetTimeScale(1.f);
  ExpectScale(1.f);
  RunFrames(3);
  EXPECT_GT(engine::Time::DeltaTime(), 0.f);
}

TEST_F(TimeManagerTest, InvalidScaleIsReportedAndTreatedAsStopped) {
  for (float bad : {-1.f, NAN, INFINITY}) {
    engine::LogCapture log;
    time->SetTimeScale(bad);
    EXPECT_TRUE(log.Contains("not valid")) << bad;
    ExpectScale(0.f);
    // Back to normal speed, so the next bad value has to bring the scale down to 0 by itself.
    time->SetTimeScale(1.f);
  }
}

TEST_F(TimeManagerTest, PhysicsStepsPerRealSecondStayTheSameInSlowMotion) {
  auto* counter = CreateWith<FixedStepCounter>("Counter");
  RunSeconds(1.0);
  const int normal = counter->steps;
  counter->steps = 0;
  // Half speed gives half the game time per real second, but the physics step is halved too, so
  // the step count stays level. One step of difference is allowed for where the second begins and
  // ends.
  time->SetTimeScale(0.5f);
  RunSeconds(1.0);
  EXPECT_NEAR(counter->steps, normal, 1);
  EXPECT_GT(normal, 40);
}

TEST_F(TimeManagerTest, SlowMotionTweenRunsOnRealTimeAndCallsBackOnce) {
  int completed = 0;
  time->SetTimeScale(TimeChangeInfo::DefaultSlowMo(), [&] { ++completed; });
  EXPECT_TRUE(time->IsSwitching());
  RunSeconds(0.25);
  EXPECT_LT(time->CurrentValue(), 1.f);
  EXPECT_GT(time->CurrentValue(), 0.05f);
  // Every step goes through Set, so the physics step follows the scale on the way.
  EXPECT_NEAR(engine::Time::FixedDeltaTime(), fixedStep * time->CurrentValue(), 1e-6f);

  RunSeconds(0.3);  // 0.55 s of real time, though only a fraction of it in game time
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(time->IsSwitching());
  ExpectScale(0.05f);
  RunSeconds(1.0);
  EXPECT_EQ(completed, 1);
}

TEST_F(TimeManagerTest, SetDefaultImmediateEndsASlowMotionInProgress) {
  int completed = 0;
  time->SetTimeScale(TimeChangeInfo::DefaultSlowMo(), [&] { ++completed; });
  RunSeconds(0.2);
  ASSERT_LT(time->CurrentValue(), 1.f);
  time->SetDefaultImmediate();
  ExpectScale(1.f);
  EXPECT_FALSE(time->IsSwitching());
  EXPECT_EQ(completed, 1) << "the tween was completed before it was dropped";
  EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 0);
  RunSeconds(1.0);
  ExpectScale(1.f);
}

TEST_F(TimeManagerTest, ImmediateSetLeavesARunningTweenInCharge) {
  // The tween writes its own value on later frames, so the immediate 1 lasts only until then:
  // after 0.7 s in all, past the 0.5 s duration, the scale is 0.2.
  time->SetTimeScale(TimeChangeInfo{0.2f, 0.5f});
  RunSeconds(0.1);
  time->SetTimeScaleImmediate(1.f);
  EXPECT_TRUE(time->IsSwitching());
  RunSeconds(0.6);
  ExpectScale(0.2f);
}

TEST_F(TimeManagerTest, SetDefaultTweensBackToNormalSpeed) {
  time->SetTimeScale(TimeChangeInfo::DefaultSlowMoForce());
  RunFrames(2);
  ExpectScale(0.05f);
  time->SetDefault(0.5f);
  RunSeconds(0.25);
  EXPECT_GT(time->CurrentValue(), 0.05f);
  EXPECT_LT(time->CurrentValue(), 1.f);
  RunSeconds(0.3);
  ExpectScale(1.f);
}

TEST_F(TimeManagerTest, ANewChangeCompletesThePreviousOneFirst) {
  std::vector<float> scalesAtCallback;
  // The callback records the scale at the moment it runs. It must see 0.05, the end of the old
  // tween, before 0.5 is applied.
  time->SetTimeScale(TimeChangeInfo::DefaultSlowMo(), [&] { scalesAtCallback.push_back(time->CurrentValue()); });
  RunSeconds(0.1);
  time->SetTimeScale(0.5f);
  ASSERT_EQ(scalesAtCallback.size(), 1u);
  EXPECT_FLOAT_EQ(scalesAtCallback[0], 0.05f) << "jumped to its end value";
  ExpectScale(0.5f);
}

}  // namespace
