/*
 * Checks that ScriptedInput plays pointer events on the frame or at the time they were scheduled
 * for. Calls such as Drag or QueueAtFrame only schedule; an event comes out when a later frame
 * polls the script, and the fixture's input system turns it into touches. The tests compare those
 * touches, or poll a script directly without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "InputTestFixture.h"

using namespace engine;
using inputtest::InputFixture;
using inputtest::Seen;

namespace {

using P = TouchPhase;
using E = PointerEvent;

TEST_F(InputFixture, ADragPlaysFrameByFrameOnTheVirtualClock) {
  // Each move covers a third of the way, (300, 600) / 3 = (100, 200). The release repeats the last
  // position, so Ended has a zero delta.
  int last = script.Drag(0, {100, 100}, {400, 700}, 3);
  EXPECT_EQ(last, 5);  // press on 1, moves on 2..4, release on 5
  const std::vector<std::vector<Seen>> expected = {
      {{0, P::Began, {100, 100}}},
      {{0, P::Moved, {200, 300}, {100, 200}}},
      {{0, P::Moved, {300, 500}, {100, 200}}},
      {{0, P::Moved, {400, 700}, {100, 200}}},
      {{0, P::Ended, {400, 700}}},
      {},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    Frame();
    int frame = static_cast<int>(i) + 1;
    EXPECT_EQ(script.Frame(), frame);
    EXPECT_EQ(Time::FrameCount(), frame);
    EXPECT_NEAR(Time::RealtimeAsDouble(), frame / 60.0, 1e-9);
    ExpectTouches(expected[i], "frame " + std::to_string(frame));
    if (frame >= 2 && frame <= 4) {
      EXPECT_NEAR(input->Touches()[0].deltaTime, 1.0 / 60, 1e-6);
    }
  }
  EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(InputFixture, ADragCanStayDownAndStartLater) {
  Frames(2);
  // Press on 5, then moves on 6 and 7 by (5, -10) each. With no release, the returned frame is
  // that of the last move.
  int last = script.DragAtFrame(5, 1, {0, 0}, {10, -20}, 2, false);
  EXPECT_EQ(last, 7);
  Frames(2);
  ExpectTouches({}, "before the start");
  Frame();
  ExpectTouches({{1, P::Began, {0, 0}}}, "start frame");
  Frames(2);
  ExpectTouches({{1, P::Moved, {10, -20}, {5, -10}}}, "arrived");
  // Frames without events keep the finger down as Stationary, with its position unchanged.
  Frames(10);
  ExpectTouches({{1, P::Stationary, {10, -20}}}, "still held");
  script.Release(1);
  Frame();
  ExpectTouches({{1, P::Ended, {10, -20}}}, "released where it was");
}

TEST_F(InputFixture, ADragOfNoFramesTakesOneAndSaysSo) {
  LogCapture log;
  // Zero is raised to one: press on 1, a single move on 2, release on 3.
  int last = script.Drag(0, {0, 0}, {50, 0}, 0);
  EXPECT_TRUE(log.Contains("at least one frame"));
  EXPECT_EQ(last, 3);
  Frames(2);
  ExpectTouches({{0, P::Moved, {50, 0}, {50, 0}}}, "one move");
}

TEST_F(InputFixture, FramesAlreadyPlayedMoveToTheNextFrameWithAWarning) {
  Frames(4);
  LogCapture log;
  // Four frames have been played, so this event and the start of the drag below both move to frame
  // 5.
  script.QueueAtFrame(2, E::Down(0, {9, 9}));
  EXPECT_TRUE(log.Contains("frame 2 has already been played"));
  script.DragAtFrame(1, 1, {0, 0}, {1, 1}, 1);
  EXPECT_TRUE(log.Contains("drag start frame 1 has already been played"));
  Frame();
  ExpectTouches({{0, P::Began, {9, 9}}, {1, P::Began, {0, 0}}}, "late events on frame 5");
}

TEST_F(InputFixture, TimedEventsPlayOnTheFirstFrameThatReachesThem) {
  script.QueueAtTime(0.5, E::Down(0, {1, 1}));
  script.QueueAtTime(0.51, E::Up(0, {1, 1}));
  // 29 / 60 s is about 0.483 s, still short of the first event.
  Frames(29);
  EXPECT_EQ(input->TouchCount(), 0);
  Frame();  // 30 / 60 s, exactly 0.5 s even after 30 sums of a sixtieth
  ExpectTouches({{0, P::Began, {1, 1}}}, "at 0.5 s");
  Frame();  // 0.5167 s
  ExpectTouches({{0, P::Ended, {1, 1}}}, "at 0.51 s");
}

TEST_F(InputFixture, TimedEventsFollowRealTimeNotSlowMotion) {
  // Scaled time advances 0.01 s a frame, so it would need 25 frames to reach 0.25 s; real time
  // passes it on the third.
  Time::SetTimeScale(0.1f);
  clockPtr->SetFrameSeconds(0.1);
  script.QueueAtTime(0.25, E::Down(0, {1, 1}));
  Frames(2);
  EXPECT_EQ(input->TouchCount(), 0);
  Frame();
  EXPECT_EQ(input->TouchCount(), 1) << "plays at 0.3 s of real time, though scaled time is only 0.03 s";
  EXPECT_LT(Time::TimeSinceStart(), 0.25f);
}

TEST_F(InputFixture, EventsOfOneFramePlayInTheOrderTheyWereScheduled) {
  // Scheduled for frame 2 in three different ways; they come out as scheduled, whichever way.
  script.QueueAtFrame(2, E::Down(7, {1, 1}));
  // Due on frame 2 as well. The finger ids 7, 3, 5 are out of order, so sorting by id, or playing
  // frame events before timed ones, would fail the check.
  script.QueueAtTime(2.0 / 60, E::Down(3, {2, 2}));
  script.QueueAtFrame(2, E::Down(5, {3, 3}));
  Frame();
  EXPECT_EQ(input->TouchCount(), 0);
  Frame();
  ExpectTouches({{7, P::Began, {1, 1}}, {3, P::Began, {2, 2}}, {5, P::Began, {3, 3}}}, "frame 2");
}

TEST_F(InputFixture, AReleaseWithoutAPositionLiftsTheFingerWhereItLastWas) {
  script.Press(0, {10, 10});
  Frame();
  script.MoveTo(0, {40, 20});
  script.Release(0);  // same frame as the move: lifts at (40, 20)
  Frame();
  ExpectTouches({{0, P::Ended, {40, 20}, {30, 10}}}, "released after moving");
  Frame();

  // Where the finger is when the release plays counts, not the latest event scheduled: the
  // move scheduled for later has not happened yet.
  script.Press(1, {5, 5});
  script.QueueAtFrame(script.Frame() + 10, E::Move(1, {600, 600}));
  // Press and release are both due on the next frame, yet Ended is expected one frame later: the
  // touch shows as Began first, so two frames are run.
  script.Release(1);
  Frames(2);
  ExpectTouches({{1, P::Ended, {5, 5}}}, "released where pressed");

  // A script needs no engine: Poll can be called directly and puts the events due on that frame
  // into out.
  ScriptedInput fresh;
  fresh.Cancel(2);
  std::vector<PointerEvent> out;
  fresh.Poll(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], E::Cancel(2, {0, 0})) << "a finger never seen is lifted at the origin";
}

TEST_F(InputFixture, CancelLiftsWhereTheFingerIsAndClearDropsTheRest) {
  script.Press(0, {30, 30});
  Frame();
  script.MoveTo(0, {35, 30});
  Frame();
  script.Cancel(0);
  script.QueueAtFrame(20, E::Down(0, {1, 1}));
  script.QueueAtTime(10.0, E::Down(1, {1, 1}));
  // Counts the cancel and both later events, whether scheduled by frame or by time; after the next
  // frame only those two are left.
  EXPECT_EQ(script.Pending(), 3u);
  Frame();
  ExpectTouches({{0, P::Canceled, {35, 30}}}, "canceled in place");
  EXPECT_EQ(script.Pending(), 2u);
  script.Clear();
  EXPECT_EQ(script.Pending(), 0u);
  // Runs past frame 20, where one dropped event was due. The one at 10 s lies beyond these frames,
  // so the count above is what covers it.
  Frames(30);
  ExpectTouches({}, "cleared events never play");
}

TEST(ScriptedInput, PollsWithoutAnEngineCountTheirOwnFrames) {
  ScriptedInput s;
  // Moves go 30 / 3 = 10 at a time: press on 1, moves on 2 to 4, release on 5.
  EXPECT_EQ(s.Drag(2, {0, 0}, {30, 0}, 3), 5);
  std::vector<std::vector<PointerEvent>> frames(6);
  // Each Poll counts as one frame, so six calls play the five frames of the drag and an empty one.
  for (auto& f : frames) s.Poll(f);
  const std::vector<std::vector<PointerEvent>> expected = {
      {E::Down(2, {0, 0})}, {E::Move(2, {10, 0})}, {E::Move(2, {20, 0})},
      {E::Move(2, {30, 0})}, {E::Up(2, {30, 0})},  {},
  };
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(s.Frame(), 6);
}

}  // namespace
