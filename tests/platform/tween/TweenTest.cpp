/*
 * Drives tweens by hand and checks the values they write, the callbacks they fire and the order of
 * both. A fixture owns an engine on a virtual clock, and the tests pass chosen scaled and unscaled
 * deltas straight to TweenManager::Update, so results do not depend on real time. Helpers aim
 * tweens at two float members of the fixture, and counters plus an event list record what the
 * callbacks did. Handles also live in the fixture, which lets a callback kill or complete its own
 * tween, or another one, in the middle of an update. Where a test aims a tween at a local variable
 * instead, the tween must have ended before that local goes out of scope.
 */
#include "platform/tween/Tween.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// One frame at 60 per second: Frames(30) is half a second and Frames(90) a second and a half.
constexpr float kFrame = 1.f / 60.f;

// Tweens belong to an engine; the fixture's engine goes in TearDown with its leftovers,
// and everything a tween touches lives in the fixture, so none reaches a destroyed local.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { _engine = std::make_unique<Engine>(std::make_unique<VirtualClock>(kFrame), nullptr); }
  // The explicit reset matters because members are destroyed in reverse order: _engine is declared
  // first, so without it the engine would go last, after the event strings and handles that
  // callbacks touch.
  void TearDown() override { _engine.reset(); }
  // Both deltas go to the manager separately, so a test can stop scaled time while real time runs
  // on.
  static void Frames(int count, float scaled = kFrame, float unscaled = kFrame) {
    for (int i = 0; i < count; ++i) TweenManager::Instance().Update(scaled, unscaled);
  }
  // Quarter-second steps keep every progress fraction exact.
  static void Quarters(int count) { Frames(count, 0.25f, 0.25f); }

  // The getter reads the member when the tween calls it, not here. That lets a test change the
  // value between building the tween and its start.
  Tween ValueTo(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  Tween OtherTo(float end, float duration) {
    return Tween::To([this] { return other; }, [this](float v) { other = v; }, end, duration);
  }
  // Logs into counters and into one shared list: the counters show how often a callback ran, the
  // list shows the order across the three kinds.
  Tween Counted(Tween t) {
    return t.OnUpdate([this] { ++updates, events.push_back("update"); })
        .OnComplete([this] { ++completes, events.push_back("complete"); })
        .OnKill([this] { ++kills, events.push_back("kill"); });
  }

  std::unique_ptr<Engine> _engine;
  float value = 0;
  float other = 0;
  int updates = 0, completes = 0, kills = 0;
  std::vector<std::string> events;
  std::vector<float> seen;
  // Default-built handles refer to no tween until a test assigns them. Callbacks reach them
  // through this, so they see the handle as it is when the callback runs.
  Tween tween, second;
};

TEST_F(TweenTest, ReachesTheEndValueExactlyOnTime) {
  // Float frame deltas sum to a hair over or under a second depending on the rate; the
  // tween must end on the right frame either way, and on the exact end value (0.7 -> 0.1
  // is a pair where start + (end - start) * 1 misses the end in float).
  for (int fps : {50, 60, 100}) {
    value = 0.7f;
    updates = completes = kills = 0;
    events.clear();
    tween = Counted(ValueTo(0.1f, 1.f));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
    // Stops one frame short of the end: at 50 fps, 49 steps of 0.02 come to 0.98 s, so the tween
    // must still be running and must not have landed yet.
    Frames(fps - 1, 1.f / fps, 1.f / fps);
    EXPECT_TRUE(tween.IsActive()) << fps;
    EXPECT_GT(value, 0.1f) << fps;
    EXPECT_EQ(completes, 0) << fps;
    Frames(1, 1.f / fps, 1.f / fps);
    EXPECT_EQ(value, 0.1f) << fps;
    EXPECT_EQ(updates, fps) << fps;
    EXPECT_EQ(completes, 1) << fps;
    EXPECT_EQ(kills, 1) << fps;
    EXPECT_FALSE(tween.IsActive()) << fps;
    EXPECT_TRUE(tween.IsComplete()) << fps;
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0) << fps;
    // The last three events are enough, since the ones before them are plain updates. The final
    // write is reported before completion, and the kill comes last.
    EXPECT_EQ((std::vector<std::string>(events.end() - 3, events.end())),
              (std::vector<std::string>{"update", "complete", "kill"}));
    // Another half second of updates must neither write the value nor fire a callback a second
    // time.
    Frames(30);
    EXPECT_EQ(value, 0.1f) << fps;
    EXPECT_EQ(completes, 1) << fps;
    EXPECT_EQ(kills, 1) << fps;
  }
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEnd) {
  // One slot per ease, sized before any tween is built because the getters and setters index into
  // it. The cast below relies on the ease values running from 0 to EaseCount - 1.
  seen.assign(EaseCount, 0.7f);
  for (int i = 0; i < EaseCount; ++i) {
    Tween::To([this, i] { return seen[i]; }, [this, i](float v) { seen[i] = v; }, 0.2f, 0.5f)
        .SetEase(static_cast<Ease>(i));
  }
  // 30 frames of 1/60 s make up the 0.5 s duration, so all the tweens are due on the last of them.
  Frames(30);
  for (int i = 0; i < EaseCount; ++i) EXPECT_EQ(seen[i], 0.2f) << EaseName(static_cast<Ease>(i));
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, ProgressFollowsTheEase) {
  ValueTo(8.f, 1.f).SetEase(Ease::Linear);
  OtherTo(8.f, 1.f);  // no ease chosen: OutQuad
  std::vector<float> linear, outQuad;
  for (int i = 0; i < 4; ++i) {
    Quarters(1);
    linear.push_back(value);
    outQuad.push_back(other);
  }
  EXPECT_EQ(linear, (std::vector<float>{2, 4, 6, 8}));
  // OutQuad is 1 - (1 - t)^2: at t = 0.25 that is 1 - 0.5625 = 0.4375, and 8 * 0.4375 = 3.5. The
  // values are exact in float, so equality is a fair test.
  EXPECT_EQ(outQuad, (std::vector<float>{3.5f, 6, 7.5f, 8}));
}

TEST_F(TweenTest, TweensEveryValueType) {
  Vector2 v2(0, 0);
  Vector3 v3(1, 2, 3);
  Color color = Color::Black();
  int count = 0;
  Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -8), 1.f).SetEase(Ease::Linear);
  Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(3, 0, 3.3f), 1.f).SetEase(Ease::Linear);
  Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0.25f, 0.3f), 1.f)
      .SetEase(Ease::Linear);
  Tween::To([&] { return count; }, [&](int c) { count = c; }, 20, 1.f).SetEase(Ease::Linear);
  // Half way through a linear tween each component is the mean of its ends: z is (3 + 3.3) / 2 =
  // 3.15, and alpha, which starts at 1 for black, is (1 + 0.3) / 2 = 0.65.
  Quarters(2);
  EXPECT_EQ(v2, Vector2(2, -4));
  EXPECT_NEAR(v3.x, 2.f, 1e-6f);
  EXPECT_NEAR(v3.y, 1.f, 1e-6f);
  EXPECT_NEAR(v3.z, 3.15f, 1e-6f);
  EXPECT_NEAR(color.g, 0.25f, 1e-6f);
  EXPECT_NEAR(color.a, 0.65f, 1e-6f);
  EXPECT_EQ(count, 10);
  Frames(30);
  EXPECT_EQ(v2, Vector2(4, -8));
  EXPECT_EQ(v3, Vector3(3, 0, 3.3f));
  EXPECT_EQ(color, Color(1, 0.5f, 0.25f, 0.3f));
  EXPECT_EQ(count, 20);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);  // locals above are no longer touched
}

TEST_F(TweenTest, IntTweenRoundsEveryStepHalvesToEven) {
  int count = 0;
  std::vector<int> written;
  Tween::To([&] { return count; }, [&](int c) { count = c, written.push_back(c); }, 3, 1.f).SetEase(Ease::Linear);
  Frames(8, 0.125f, 0.125f);
  // 0.375, 0.75, 1.125, 1.5, 1.875, 2.25, 2.625, 3
  EXPECT_EQ(written, (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3}));

  written.clear();
  count = 0;
  Tween::To([&] { return count; }, [&](int c) { count = c, written.push_back(c); }, 10, 1.f).SetEase(Ease::Linear);
  Quarters(4);
  EXPECT_EQ(written, (std::vector<int>{2, 5, 8, 10}));  // 2.5 -> 2, 7.5 -> 8
}

TEST_F(TweenTest, IntTweenKeepsLargeValuesExact) {
  int score = 7;
  // Floats near two billion are 128 apart, so 2000000001 has no float form. The exact match fails
  // if the end value passes through float arithmetic on the way.
  Tween::To([&] { return score; }, [&](int s) { score = s; }, 2000000001, 1.f);
  Quarters(2);
  EXPECT_GT(score, 7);
  Quarters(2);
  EXPECT_EQ(score, 2000000001);
}

TEST_F(TweenTest, DelayHoldsThenSpillsIntoTheTween) {
  // The delay is no multiple of the step on purpose. The first quarter leaves 0.05 s of waiting;
  // the second uses that up and carries the other 0.2 s into the tween, which gives 10 * 0.2 = 2.
  tween = Counted(ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.3f));
  Quarters(1);
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(tween.Elapsed(), 0.f);
  Quarters(1);  // 0.2 s past the delay
  EXPECT_NEAR(value, 2.f, 1e-5f);
  EXPECT_NEAR(tween.Elapsed(), 0.2f, 1e-6f);
  // Play time is now 0.2 + 0.75 = 0.95 s, just short of the end, so completion has to wait for the
  // next step.
  Quarters(3);
  EXPECT_EQ(completes, 0);
  Quarters(1);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Quarters(1);
  value = 4.f;  // moved by someone else while the tween waits
  // This step ends exactly on the delay, so progress is 0 and the tween takes 4 as its start. A
  // quarter later it is at 4 + 6 * 0.25 = 5.5; a start read at creation would give 2.5.
  Quarters(1);
  EXPECT_EQ(value, 4.f);
  Quarters(1);
  EXPECT_EQ(value, 5.5f);
  Quarters(3);
  EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroRealTimeOnesDoNot) {
  tween = ValueTo(1.f, 1.f).SetDelay(0.25f);
  // SetUpdate(true) makes this tween follow the unscaled delta, while the one above keeps to the
  // scaled delta. The delay follows the same clock as the tween itself.
  second = OtherTo(1.f, 1.f).SetDelay(0.25f).SetUpdate(true);
  // 90 frames are 1.5 s of real time, more than the 1.25 s of delay plus duration, while scaled
  // time stands still.
  Frames(90, 0.f, kFrame);
  EXPECT_EQ(value, 0.f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(tween.Elapsed(), 0.f);
  EXPECT_EQ(other, 1.f);
  EXPECT_FALSE(second.IsActive());

  // Now the roles swap: 75 frames are 1.25 s of scaled time, exactly the delay plus the duration.
  Frames(75, kFrame, 0.f);
  EXPECT_EQ(value, 1.f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
  value = 3;
  tween = Counted(ValueTo(9.f, 0.f));
  // Building the tween writes nothing, even with no duration. The jump waits for an update, and
  // one with a delta of zero is enough.
  EXPECT_EQ(value, 3.f);
  Frames(1, 0.f, 0.f);
  EXPECT_EQ(value, 9.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());

  second = OtherTo(5.f, 0.f).SetDelay(0.5f);
  Quarters(1);
  EXPECT_EQ(other, 0.f);
  Quarters(1);
  EXPECT_EQ(other, 5.f);
}

TEST_F(TweenTest, RestartLoopsPlayAgainFromTheStart) {
  tween = Counted(ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetLoops(3));
  // Five quarters are one whole loop and a quarter of the next, so the value is 10 * 0.25 = 2.5.
  Quarters(5);
  EXPECT_EQ(value, 2.5f);
  EXPECT_EQ(tween.CompletedLoops(), 1);
  Quarters(3);
  // On an inner loop boundary the value belongs to the start of the next loop. The last loop has
  // no successor, so it stays on the end value.
  EXPECT_EQ(value, 0.f);  // the third loop begins
  EXPECT_EQ(tween.CompletedLoops(), 2);
  EXPECT_EQ(completes, 0);
  Quarters(3);
  EXPECT_EQ(completes, 0);
  Quarters(1);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tween.CompletedLoops(), 3);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
  struct Case {
    int loops;
    std::vector<float> everyHalfSecond;
  };
  // Odd plays run out and even plays run back, so two loops finish on the start and three on the
  // end. Completion is counted once per tween, not once per loop.
  const Case cases[] = {
      {2, {5, 10, 5, 0}},
      {3, {5, 10, 5, 0, 5, 10}},
  };
  for (const Case& c : cases) {
    value = 0;
    completes = 0;
    tween = Counted(ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, LoopType::Yoyo));
    std::vector<float> got;
    for (size_t i = 0; i < c.everyHalfSecond.size(); ++i) {
      Quarters(2);
      got.push_back(value);
    }
    EXPECT_EQ(got, c.everyHalfSecond) << c.loops << " loops";
    EXPECT_EQ(completes, 1) << c.loops << " loops";
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
  std::vector<float> forward, backward;
  ValueTo(10.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnUpdate([&] { seen.push_back(value); });
  Frames(8, 0.125f, 0.125f);
  // The callback keeps appending to seen, so the way out is copied off and the list cleared before
  // the way back is recorded.
  forward.assign(seen.begin(), seen.end());
  seen.clear();
  Frames(8, 0.125f, 0.125f);
  // The way back retraces the way out: 1 + s mirrors 1 - s.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(seen[i], forward[6 - i]) << i;
  EXPECT_EQ(seen.back(), 0.f);
  EXPECT_EQ(forward[1], 10.f * 0.0625f);  // InQuad(0.25)
}

TEST_F(TweenTest, IncrementalLoopsKeepGoing) {
  value = 1;
  // Each loop starts where the one before ended and adds the same 10: 1 to 11, 11 to 21, 21 to 31.
  // Six quarters are therefore half way through the second loop, 11 + 5 = 16.
  tween = ValueTo(11.f, 1.f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Quarters(6);
  EXPECT_EQ(value, 16.f);
  Quarters(4);
  EXPECT_EQ(value, 26.f);
  Quarters(2);
  EXPECT_EQ(value, 31.f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  tween = Counted(ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetLoops(-1));
  EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
  // 401 quarters are 100 full loops and one quarter, which shows that position and loop count do
  // not drift over a long run.
  Quarters(401);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(tween.CompletedLoops(), 100);
  EXPECT_EQ(value, 2.5f);
  EXPECT_EQ(completes, 0);
  tween.Complete();  // ends at the end of the current loop
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, LongStepSkipsWholeLoops) {
  tween = ValueTo(10.f, 1.f).SetEase(Ease::Linear).SetLoops(5);
  // A single step of 2.5 s must pass two whole loops and land half way through the third, not stop
  // at the first boundary.
  Frames(1, 2.5f, 2.5f);
  EXPECT_EQ(tween.CompletedLoops(), 2);
  EXPECT_EQ(value, 5.f);
  Frames(1, 100.f, 100.f);
  EXPECT_EQ(value, 10.f);
  EXPECT_FALSE(tween.IsActive());

  // 1e9 s over loops of 1e-6 s is about 1e15 loops, far beyond a 32-bit count. The exact position
  // has no meaning at that size, so the test asks for a value inside the range and a tween that
  // still runs.
  second = OtherTo(1.f, 1e-6f).SetLoops(-1);
  Frames(1, 1e9f, 1e9f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_GE(other, 0.f);
  EXPECT_LE(other, 1.f);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIs) {
  tween = Counted(ValueTo(10.f, 1.f).SetEase(Ease::Linear));
  Quarters(2);
  tween.Kill();
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  Quarters(4);
  // Further kills on an ended tween do nothing. Even Kill(true) must not jump to the end value or
  // fire the callbacks again.
  tween.Kill();
  tween.Kill(true);
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  value = 0.1f;
  tween = Counted(ValueTo(0.3f, 1.f).SetLoops(2, LoopType::Restart));
  Quarters(1);
  // Drops the update logged by the first quarter, so the list holds what Kill(true) itself fires.
  // The jump covers the remaining loop as well, which is why two loops count as completed.
  events.clear();
  tween.Kill(true);
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "complete", "kill"}));
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(tween.CompletedLoops(), 2);
}

TEST_F(TweenTest, CompleteBeforeTheDelayEndsStillReadsTheStart) {
  value = 2;
  tween = Counted(ValueTo(6.f, 1.f).SetDelay(5.f).SetLoops(3, LoopType::Yoyo));
  Quarters(1);
  value = 4;
  tween.Complete();
  EXPECT_EQ(value, 6.f);  // three yoyo plays end on the far side
  EXPECT_EQ(completes, 1);

  second = OtherTo(6.f, 1.f).SetLoops(2, LoopType::Yoyo).SetDelay(1.f);
  // Changed after the tween was built and before its delay is over. Coming back to 1, not to 0,
  // shows that Complete() reads the start at that moment.
  other = 1;
  second.Complete();
  EXPECT_EQ(other, 1.f);  // two yoyo plays come back to the start
}

TEST_F(TweenTest, KillFromItsOwnOnUpdate) {
  tween = ValueTo(10.f, 1.f).SetEase(Ease::Linear).OnUpdate([this] {
    ++updates;
    if (value >= 5.f) tween.Kill();
  });
  // Attached through the stored handle, since the OnUpdate above finds the tween through the same
  // member. The second update writes 5 and kills, so the remaining six quarters must change
  // nothing.
  tween.OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  Quarters(8);
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, KillInOnUpdateOfTheLastStepCancelsOnComplete) {
  tween = ValueTo(10.f, 1.f).OnUpdate([this] {
    // The end value is already written when OnUpdate runs, but completion has not been reported
    // yet. A kill in that gap wins: OnKill fires, OnComplete does not, and the tween does not
    // count as complete.
    if (value == 10.f) tween.Kill();
  });
  tween.OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  Quarters(4);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, CompleteFromItsOwnOnUpdate) {
  // Completes in the middle of the step that called it. When control returns to that step, the
  // tween has ended, and the step must not report completion or a kill a second time.
  tween = ValueTo(10.f, 1.f).SetEase(Ease::Linear).OnUpdate([this] {
    if (value > 0.f) tween.Complete();
  });
  tween.OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  Quarters(1);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillFromOwnOnCompleteOrOnKillIsHarmless) {
  // Re-enters the tween while it is ending. The counts of one show that neither callback is run
  // again by the kill inside it.
  tween = ValueTo(1.f, 0.5f).OnComplete([this] {
    ++completes;
    tween.Kill(true);
  });
  tween.OnKill([this] {
    ++kills;
    tween.Kill();
  });
  Quarters(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillAnotherTweenDuringUpdate) {
  tween = ValueTo(10.f, 1.f).SetEase(Ease::Linear).OnUpdate([this] {
    if (value >= 5.f) second.Kill();
  });
  // Built second, so its turn comes after the tween that kills it. In the second update it is
  // killed before it steps, which leaves it on the 2.5 of the first.
  second = OtherTo(10.f, 1.f).SetEase(Ease::Linear).OnKill([this] { ++kills; });
  Quarters(1);
  EXPECT_EQ(other, 2.5f);
  Quarters(1);
  EXPECT_EQ(other, 2.5f);  // killed before its turn in the same update
  EXPECT_EQ(kills, 1);
  Quarters(2);
  EXPECT_EQ(other, 2.5f);
  EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, KillAllFromACallbackDuringUpdate) {
  seen.assign(3, 0.f);
  for (int i = 0; i < 3; ++i) {
    Tween t = Tween::To([this, i] { return seen[i]; }, [this, i](float v) { seen[i] = v; }, 1.f, 1.f)
                  .SetEase(Ease::Linear)
                  .OnKill([this] { ++kills; });
    // The middle tween empties the manager while an update is walking through it. The first two
    // have stepped to 0.25 by then and the third has not had its turn, yet all three report their
    // kill.
    if (i == 1) t.OnUpdate([] { TweenManager::Instance().KillAll(); });
  }
  Quarters(1);
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 0.f}));
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  Quarters(4);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 0.f}));
}

TEST_F(TweenTest, KillAllWithCompleteKeepsTweensStartedByCallbacks) {
  ValueTo(3.f, 2.f).OnComplete([this] {
    ++completes;
    second = OtherTo(1.f, 1.f);
  });
  Tween::Virtual(0, 1, 5, nullptr).OnComplete([this] { ++completes; });
  Quarters(1);
  // Completing the first tween starts a new one from its callback. KillAll covers the tweens that
  // were there when it was called, so the newcomer survives and is the one left active.
  TweenManager::Instance().KillAll(true);
  EXPECT_EQ(value, 3.f);
  EXPECT_EQ(completes, 2);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
}

TEST_F(TweenTest, TweensCreatedDuringUpdateStartOnTheNextOne) {
  // The new tween is created inside the update that ends this one. It gets no share of that delta:
  // it stays at 0 until the next quarter takes it to 2.5.
  tween = ValueTo(1.f, 0.5f).OnComplete([this] { second = OtherTo(10.f, 1.f).SetEase(Ease::Linear); });
  Quarters(2);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(second.Elapsed(), 0.f);
  EXPECT_EQ(other, 0.f);
  Quarters(1);
  EXPECT_EQ(other, 2.5f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 5;
  ValueTo(3.f, 1.f).SetRelative();
  Quarters(4);
  EXPECT_EQ(value, 8.f);

  Vector3 position(1, 2, 3);
  Tween::To([&] { return position; }, [&](Vector3 p) { position = p; }, Vector3(0, 0, 10), 1.f)
      .SetRelative()
      .SetDelay(0.5f);
  Quarters(1);
  position.x = 7;  // the offset applies to where it is when the delay ends
  Quarters(6);
  EXPECT_EQ(position, Vector3(7, 2, 13));
}

TEST_F(TweenTest, FromJumpsNowAndComesBack) {
  value = 2;
  // From() writes the given end at once and makes the old value the target, so the tween runs 10
  // to 2 and is at 6 half way.
  ValueTo(10.f, 1.f).SetEase(Ease::Linear).From();
  EXPECT_EQ(value, 10.f);
  Quarters(2);
  EXPECT_EQ(value, 6.f);
  Quarters(2);
  EXPECT_EQ(value, 2.f);

  other = 2;
  // With true the given value is an offset for the jump: 2 + 3 = 5, then back to 2.
  OtherTo(3.f, 1.f).From(true);
  EXPECT_EQ(other, 5.f);
  Quarters(4);
  EXPECT_EQ(other, 2.f);
}

TEST_F(TweenTest, CurveEase) {
  value = 0.1f;
  ValueTo(0.3f, 1.f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
  // Peaks half way and settles at half: the tween ends where the curve ends.
  AnimationCurve overshoot({{0, 0}, {0.5f, 1}, {1, 0.5f}});
  OtherTo(10.f, 1.f).SetEase(overshoot).OnComplete([this] { ++completes; });
  Quarters(1);
  // The curve eases as 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625 of the 0.2 between
  // start and end.
  EXPECT_NEAR(value, 0.1f + 0.2f * 0.15625f, 1e-6f);
  Quarters(1);
  EXPECT_EQ(other, 10.f);
  Quarters(2);
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(other, 5.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, NamedEaseReplacesACurve) {
  // The constant curve would hold the value at 0, so reaching 2 after a quarter shows that the
  // later, named ease is the one in force.
  ValueTo(8.f, 1.f).SetEase(AnimationCurve::Constant(0, 1, 0.f)).SetEase(Ease::Linear);
  Quarters(1);
  EXPECT_EQ(value, 2.f);
}

TEST_F(TweenTest, PauseAndPlay) {
  tween = ValueTo(10.f, 1.f).SetEase(Ease::Linear);
  Quarters(2);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
  // Time spent paused is not saved up. After these 2.5 s the tween goes on from 5, not from where
  // it would have been.
  Quarters(10);
  EXPECT_EQ(value, 5.f);
  tween.Play();
  EXPECT_TRUE(tween.IsPlaying());
  Quarters(1);
  EXPECT_EQ(value, 7.5f);
  Quarters(1);
  EXPECT_EQ(value, 10.f);
  EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, ElapsedAndDurationCountPlayTimeNotDelay) {
  tween = ValueTo(1.f, 1.f).SetLoops(2).SetDelay(0.5f);
  EXPECT_EQ(tween.Duration(), 2.f);
  EXPECT_EQ(tween.Duration(false), 1.f);
  // One second less the 0.5 s delay leaves 0.5 s of play. After another second the total is 1.5 s,
  // or 0.5 s within the second loop, which is what Elapsed(false) reports.
  Quarters(4);
  EXPECT_EQ(tween.Elapsed(), 0.5f);
  Quarters(4);
  EXPECT_EQ(tween.Elapsed(), 1.5f);
  EXPECT_EQ(tween.Elapsed(false), 0.5f);
  Quarters(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tween.Elapsed(), 2.f);
  // At the very end the loop time reads as a full loop, not as 0 of a next one, and the ended
  // handle still answers.
  EXPECT_EQ(tween.Elapsed(false), 1.f);
}

TEST_F(TweenTest, VirtualTweenReportsValues) {
  Tween::Virtual(0, 100, 1, [this](float v) { seen.push_back(v); }).SetEase(Ease::InQuad);
  Quarters(4);
  EXPECT_EQ(seen, (std::vector<float>{6.25f, 25, 56.25f, 100}));

  // A virtual tween without a setter is valid and works as a plain timer.
  Tween::Virtual(0, 1, 0.5f, nullptr).OnComplete([this] { ++completes; });
  Quarters(1);
  EXPECT_EQ(completes, 0);
  Quarters(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, HandlesOutliveTheirTween) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  // Calls on an empty handle are ignored but still return something to chain on, and Kill(true)
  // must not run the callback that was just passed in.
  none.SetEase(Ease::InBack).SetDelay(1).OnComplete([this] { ++completes; }).Kill(true);
  EXPECT_EQ(none.Elapsed(), 0.f);
  EXPECT_EQ(completes, 0);

  tween = ValueTo(1.f, 0.25f);
  Quarters(2);
  EXPECT_FALSE(tween.IsActive());
  // The tween has ended, so callbacks attached now are not kept to fire later, and Play() does not
  // bring it back.
  tween.OnComplete([this] { ++completes; }).OnKill([this] { ++kills; }).Play();
  tween.Kill(true);
  Quarters(4);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, EndedTweensLetGoOfTheirCallbacks) {
  auto token = std::make_shared<int>(0);
  tween = ValueTo(1.f, 0.5f).OnUpdate([this, token] { tween.IsActive(); }).OnKill([token] {});
  second = OtherTo(1.f, 5.f).OnComplete([token] {});
  // One reference is the local and three are the captures in OnUpdate, OnKill and OnComplete. A
  // leftover capture would later show as a count above 1.
  EXPECT_EQ(token.use_count(), 4);
  Quarters(2);  // first ends
  second.Kill();
  // Checked after one more update, so the callbacks need not be released inside Kill() itself.
  Quarters(1);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TweenTest, EmptyGetterOrSetterIsReported) {
  LogCapture log;
  // An empty std::function is needed here, since a lambda always has something to call. The
  // refused tween is not registered, and the caller gets an inactive handle.
  std::function<float()> noGetter;
  Tween t = Tween::To(noGetter, [this](float v) { value = v; }, 1.f, 1.f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Contains("getter is empty"));
  std::function<void(int)> noSetter;
  Tween u = Tween::To([] { return 1; }, noSetter, 3, 1.f);
  EXPECT_FALSE(u.IsActive());
  EXPECT_TRUE(log.Contains("setter is empty"));
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, BadSettingsFallBackWithAWarning) {
  LogCapture log;
  value = 1;
  tween = ValueTo(4.f, -2.f);
  EXPECT_TRUE(log.Contains("duration"));
  // The negative duration counts as zero, so a single frame lands on the end.
  Frames(1);
  EXPECT_EQ(value, 4.f);

  log.Clear();
  // A loop count of 0 becomes one play and the negative delay becomes none, so a quarter second is
  // already half of the 0.5 s.
  second = OtherTo(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(0).SetDelay(-3.f);
  EXPECT_TRUE(log.Contains("loop count 0"));
  EXPECT_TRUE(log.Contains("delay"));
  Quarters(1);
  EXPECT_EQ(other, 0.5f);  // no delay
  // Refused because the tween is already running: the next quarter finishes it on time, as if no
  // delay had been asked for.
  second.SetDelay(1.f);
  EXPECT_TRUE(log.Contains("delay set after the tween started"));
  Quarters(1);
  EXPECT_EQ(other, 1.f);
  EXPECT_FALSE(second.IsActive());  // played once
}

TEST_F(TweenTest, BadDeltasCountAsZero) {
  tween = ValueTo(1.f, 1.f).SetEase(Ease::Linear);
  Quarters(1);
  LogCapture log;
  TweenManager::Instance().Update(std::nanf(""), -1.f);
  TweenManager::Instance().Update(std::numeric_limits<float>::infinity(), 0.f);
  TweenManager::Instance().Update(-0.5f, 0.f);
  EXPECT_EQ(value, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  // The four bad deltas are the NaN, the -1, the infinity and the -0.5. The plain zeros beside
  // them are valid and are not reported.
  EXPECT_EQ(log.Count("is not valid"), 4);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
  LogCapture log;
  tween = ValueTo(1.f, 1.f).SetEase(Ease::Linear).OnUpdate([this] {
    ++updates;
    // If this nested call were carried out, the tween would step again and call back into itself.
    // One update and a value of 0.25 show that the outer step alone took effect.
    TweenManager::Instance().Update(0.25f, 0.25f);
  });
  Quarters(1);
  EXPECT_EQ(value, 0.25f);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(log.Contains("called from inside a tween callback"));

  // Also when the callback runs outside an update, through Complete().
  log.Clear();
  second = OtherTo(1.f, 1.f).OnComplete([] { TweenManager::Instance().Update(1, 1); });
  second.Complete();
  EXPECT_TRUE(log.Contains("called from inside a tween callback"));
  EXPECT_EQ(value, 0.25f);
}

}  // namespace
}  // namespace engine
