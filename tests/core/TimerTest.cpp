/*
 * Checks scaled and unscaled timers in two ways: by calling CustomUpdate directly with chosen
 * increments, and by running frames so that the updater advances them. Starting a timer queues its
 * registration, which comes due at the end of the frame, so the first frame after Start delivers
 * no tick. Completion stops the timer, rewinds it and takes it off the updater again. TimerEvents
 * records ticks and completions for the comparisons, and the fixture's quarter-second frames allow
 * exact float equality.
 */
#include <memory>
#include <vector>

#include "../GameTestFixture.h"
#include "core/CustomUpdater.h"
#include "core/Timer.h"
#include "core/UnscaledTimer.h"
#include "platform/runtime/Time.h"

namespace {

using CustomUpdate::Timer;
using CustomUpdate::TimerBase;
using CustomUpdate::UnscaledTimer;

struct TimerEvents {
  std::vector<float> ticks;
  int completes = 0;
  // The subscriptions capture this recorder's address, so it must not be moved or copied elsewhere
  // while the timer can still fire.
  void Watch(TimerBase& timer) {
    timer.OnTick().Subscribe([this](float delta) { ticks.push_back(delta); });
    timer.OnComplete().Subscribe([this] { ++completes; });
  }
};

class TimerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    updater = CustomUpdater::Instance();
    // Quarter-second frames keep every sum exact.
    Clock().SetFrameSeconds(0.25);
  }
  CustomUpdater* updater = nullptr;
};

TEST_F(TimerTest, ThreeTicksOfPointFourCompleteAOneSecondTimerOnce) {
  Timer timer(1.f);
  TimerEvents events;
  events.Watch(timer);
  timer.Start();
  // The sums are 0.4, 0.8 and 1.2, so the third update passes the length of 1. The overshoot of
  // 0.2 is neither cut from the reported tick nor carried over.
  for (int i = 0; i < 3; ++i) timer.CustomUpdate(0.4f);
  EXPECT_EQ(events.ticks, (std::vector<float>{0.4f, 0.4f, 0.4f})) << "each tick reports its increment";
  EXPECT_EQ(events.completes, 1);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.CurrentValue(), 0.f) << "completion stops, and stopping rewinds";
  timer.CustomUpdate(0.4f);
  EXPECT_EQ(events.ticks.size(), 3u) << "a stopped timer ignores updates";
}

TEST_F(TimerTest, RegistrationTakesEffectAtTheEndOfTheFrame) {
  Timer timer(1.f);
  TimerEvents events;
  events.Watch(timer);
  timer.Start();
  EXPECT_FALSE(updater->IsRegistered(&timer));
  RunFrame();
  EXPECT_TRUE(updater->IsRegistered(&timer));
  EXPECT_TRUE(events.ticks.empty()) << "added after this frame's updates";

  // Three frames reach 0.75 of the 1 second; the fourth brings it to exactly 1 and completes.
  RunFrames(3);
  EXPECT_EQ(events.ticks, (std::vector<float>{0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(events.completes, 0);
  RunFrame();
  EXPECT_EQ(events.completes, 1);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_FALSE(updater->IsRegistered(&timer)) << "completion unregisters at the end of that frame";
}

TEST_F(TimerTest, ScaledTimerHoldsAtTimeScaleZeroUnscaledTimerKeepsGoing) {
  Timer scaled(0.5f);
  UnscaledTimer unscaled(0.5f);
  TimerEvents scaledEvents, unscaledEvents;
  scaledEvents.Watch(scaled);
  unscaledEvents.Watch(unscaled);
  scaled.Start();
  unscaled.Start();
  // Uses up the registration frame at normal speed, so neither timer has advanced yet when time is
  // stopped below.
  RunFrame();
  EXPECT_TRUE(updater->IsRegisteredUnscaled(&unscaled));
  EXPECT_FALSE(updater->IsRegistered(&unscaled));

  engine::Time::SetTimeScale(0.f);
  RunFrames(2);
  EXPECT_EQ(unscaledEvents.completes, 1);
  EXPECT_EQ(unscaledEvents.ticks, (std::vector<float>{0.25f, 0.25f}));
  EXPECT_EQ(scaledEvents.completes, 0);
  EXPECT_TRUE(scaled.IsRunning());
  EXPECT_EQ(scaled.CurrentValue(), 0.f);
}

TEST_F(TimerTest, UnscaledTimerMeasuresRealTimeBeyondTheFrameDeltaCap) {
  UnscaledTimer timer(1.f);
  TimerEvents events;
  events.Watch(timer);
  timer.Start();
  // Registration happens in this frame, still at a quarter second; the two half-second frames that
  // follow add up to the full length of 1.
  RunFrame();
  Clock().SetFrameSeconds(0.5);  // longer than the cap on scaled frame time
  RunFrame();
  ASSERT_EQ(events.ticks.size(), 1u);
  EXPECT_FLOAT_EQ(events.ticks[0], 0.5f);
  RunFrame();
  EXPECT_EQ(events.completes, 1);
}

TEST_F(TimerTest, CompleteForcesOneTickOfTheWholeLength) {
  Timer timer(2.f);
  TimerEvents events;
  events.Watch(timer);
  timer.Start();
  timer.CustomUpdate(0.5f);
  // The forced tick reports the full 2 seconds, not the 1.5 that were left, so a subscriber that
  // adds up ticks gets 2.5 here.
  timer.Complete();
  EXPECT_EQ(events.ticks, (std::vector<float>{0.5f, 2.f}));
  EXPECT_EQ(events.completes, 1);
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, RestartedTimerNeedsNewCompletionSubscribers) {
  Timer timer(0.5f);
  TimerEvents events;
  events.Watch(timer);
  timer.Start();
  timer.CustomUpdate(0.5f);
  ASSERT_EQ(events.completes, 1);

  // The second run still ticks, but its completion reaches nobody: completing the first run
  // cleared that subscriber list. Code that reuses a timer has to subscribe to completion again
  // for each run, as the third run does.
  timer.Start();
  timer.CustomUpdate(0.5f);
  EXPECT_EQ(events.completes, 1) << "completion subscribers were dropped";
  EXPECT_EQ(events.ticks.size(), 2u) << "tick subscribers stay";
  int again = 0;
  timer.Start();
  timer.OnComplete().Subscribe([&] { ++again; });
  timer.CustomUpdate(1.f);
  EXPECT_EQ(again, 1);
}

TEST_F(TimerTest, PauseResumeResetAndSwitchOnlyChangeTheRunningFlag) {
  Timer timer(1.f);
  timer.Start();
  // Registers the timer without advancing it, so the manual updates that follow start from 0.
  RunFrame();
  timer.CustomUpdate(0.25f);
  timer.Pause();
  timer.CustomUpdate(0.25f);
  EXPECT_EQ(timer.CurrentValue(), 0.25f);
  RunFrame();
  EXPECT_TRUE(updater->IsRegistered(&timer)) << "a paused timer stays registered";
  timer.Resume();
  timer.CustomUpdate(0.25f);
  EXPECT_EQ(timer.CurrentValue(), 0.5f);

  // With false the value is rewound and the timer is left not running, yet it stays registered.
  // That is why switching the flag on is enough for the next frame to advance it by 0.25.
  timer.Reset(false);
  EXPECT_EQ(timer.CurrentValue(), 0.f);
  EXPECT_FALSE(timer.IsRunning());
  timer.SwitchRunningState(true);
  EXPECT_TRUE(timer.IsRunning());
  RunFrame();
  EXPECT_TRUE(updater->IsRegistered(&timer));
  EXPECT_EQ(timer.CurrentValue(), 0.25f) << "the frame advanced it";

  timer.Stop();
  RunFrame();
  EXPECT_FALSE(updater->IsRegistered(&timer));
}

TEST_F(TimerTest, TimerStoppingItselfMidPassDoesNotDisturbTheOthers) {
  Timer first(10.f), second(10.f);
  TimerEvents secondEvents;
  secondEvents.Watch(second);
  // Stops the timer from inside its own tick, while the updater is still going through its list.
  // The second timer comes later in that list and would lose a tick if the removal took effect at
  // once.
  first.OnTick().Subscribe([&](float) { first.Stop(); });
  first.Start();
  second.Start();
  RunFrame();
  RunFrames(2);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(secondEvents.ticks.size(), 2u);
}

TEST_F(TimerTest, TimerDeletedWhileRegisteredIsSkipped) {
  auto doomed = std::make_unique<Timer>(10.f);
  auto neverAdded = std::make_unique<UnscaledTimer>(10.f);
  Timer survivor(10.f);
  TimerEvents events;
  events.Watch(survivor);
  doomed->Start();
  survivor.Start();
  RunFrame();
  // The survivor's first tick; the three frames after the deletions bring it to four.
  RunFrame();
  // Starting queues a registration for the end of the frame, and the timer is destroyed before any
  // frame runs. The queue must therefore cope with an entry whose timer is gone, just as the
  // active list must for the other one.
  neverAdded->Start();
  doomed.reset();
  neverAdded.reset();  // gone before its registration came due
  RunFrames(3);
  EXPECT_EQ(events.ticks.size(), 4u);
}

}  // namespace
