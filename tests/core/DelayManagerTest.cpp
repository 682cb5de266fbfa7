/*
 * Steps the game frame by frame and checks when the delay manager runs each callback, and that
 * cancelled ones never run. Tests queue callbacks that append a name to one shared log, advance
 * frames through the fixture, then compare the log with the expected order. A probe component
 * writes its update and late-update marks into the same log, which shows where in a frame a
 * callback fell. The expected counts, such as 30 frames for half a second, rest on the fixture
 * stepping about 60 frames per second.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "core/DelayManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"

namespace {

// Logs its own frame phases, and lets a test act from inside the update.
class PhaseProbe : public engine::Behaviour {
 public:
  // The action runs once. It is moved out and the member cleared before the call, so an action
  // that sets a new onUpdate keeps it for the next frame.
  void Update() override {
    log->push_back("update");
    if (onUpdate) {
      auto once = std::move(onUpdate);
      onUpdate = nullptr;
      once();
    }
  }
  void LateUpdate() override { log->push_back("late"); }
  // Not owned, and used without a null check, so it must be set before the first frame runs.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
};

class DelayManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    delays = DelayManager::Instance();
  }
  // The name is copied into the callback, which runs long after this call returns. The log is
  // reached through the fixture, so the callback must not outlive the test.
  std::function<void()> Logging(const std::string& name) {
    return [this, name] { log.push_back(name); };
  }
  // Returns the 1-based frame after which the entry is in the log, or -1 if it never shows up,
  // which fails the callers' near checks. The whole log is searched, so an entry already there
  // gives 1.
  int FramesUntil(const std::string& entry, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      RunFrame();
      for (const auto& e : log)
        if (e == entry) return frame;
    }
    return -1;
  }

  DelayManager* delays = nullptr;
  std::vector<std::string> log;
};

TEST_F(DelayManagerTest, OneFrameAndNFramesCountFrames) {
  delays->ExecuteInOneFrame(Logging("one"));
  delays->ExecuteInNFrames(3, Logging("three"));
  EXPECT_TRUE(log.empty());
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"one"}));
  // Frame 2 of 3: the longer delay is not due yet, so the log must not grow.
  RunFrame();
  EXPECT_EQ(log.size(), 1u);
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"one", "three"}));
  RunFrames(5);
  EXPECT_EQ(log.size(), 2u) << "each callback runs once";
}

// No frame is run here: the callback has to finish before the call returns, which leaves a handle
// that is no longer running.
TEST_F(DelayManagerTest, ZeroOrNegativeFrameCountRunsInsideTheCall) {
  for (int frames : {0, -2}) {
    bool ran = false;
    engine::RoutineHandle handle = delays->ExecuteInNFrames(frames, [&] { ran = true; });
    EXPECT_TRUE(ran) << frames;
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(DelayManagerTest, EndOfFrameRunsAfterTheLateUpdatesOfTheSameFrame) {
  auto* probe = CreateWith<PhaseProbe>("Probe");
  probe->log = &log;
  // Queued from inside Update, so the late update of that same frame is still to come and must be
  // logged first.
  probe->onUpdate = [&] { delays->ExecuteInEndOnFrame(Logging("end of frame")); };
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "end of frame"}));
}

TEST_F(DelayManagerTest, ScaledDelayHoldsAtTimeScaleZeroUnscaledDoesNot) {
  delays->ExecuteInTime(0.5f, Logging("scaled"));
  delays->ExecuteInTimeUnscaled(0.5f, Logging("unscaled"));
  // Set after both delays were queued, so the scaled one must follow the clock as it goes rather
  // than fix its end time up front.
  engine::Time::SetTimeScale(0.f);
  EXPECT_NEAR(FramesUntil("unscaled", 120), 30, 1);
  RunSeconds(5);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled"})) << "scaled time has not moved at all";

  engine::Time::SetTimeScale(1.f);
  // The stopped frames counted for nothing, so the full half second, about 30 frames, is still to
  // be waited.
  EXPECT_NEAR(FramesUntil("scaled", 120), 30, 1);
}

TEST_F(DelayManagerTest, ScaledDelayFollowsTheTimeScale) {
  engine::Time::SetTimeScale(0.5f);
  delays->ExecuteInTime(0.5f, Logging("scaled"));
  // Half-speed time: one second of frames for half a second of game time.
  EXPECT_NEAR(FramesUntil("scaled", 200), 60, 1);
}

TEST_F(DelayManagerTest, StoppedExecuterNeverRunsAndStoppingTwiceOrLateIsHarmless) {
  engine::RoutineHandle pending = delays->ExecuteInTime(0.1f, Logging("stopped"));
  engine::RoutineHandle finished = delays->ExecuteInOneFrame(Logging("finished"));
  delays->StopExecuter(pending);
  RunSeconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"finished"}));

  // Three handles with nothing left to stop: one that ran to its end, one already stopped, and one
  // that never belonged to a routine.
  delays->StopExecuter(finished);
  delays->StopExecuter(pending);
  delays->StopExecuter(engine::RoutineHandle());
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"finished"}));
}

TEST_F(DelayManagerTest, EmptyCallbacksAreAllowedEverywhere) {
  delays->ExecuteInOneFrame({});
  delays->ExecuteInEndOnFrame({});
  delays->ExecuteInTime(0.f, {});
  delays->ExecuteInTimeUnscaled(0.f, {});
  delays->ExecuteInNFrames(0, {});
  delays->ExecuteInNFrames(2, {});
  delays->WaitAll({}, {});
  delays->ExecuteRoutine(engine::NextFrame{});
  delays->ExecuteCustomRoutine(engine::WaitUntil{[] { return true; }});
  delays->ExecuteBeforeLateUpdate({});
  // The longest wait above is two frames, so three are enough to drain everything. The zero count
  // then shows that no routine lingers.
  RunFrames(3);
  EXPECT_EQ(delays->BeforeLateUpdateCount(), 0);
  EXPECT_EQ(engine::Routines::ActiveCount(), 0u);
}

// A coroutine copies its parameters into its own frame, so the name is taken by value to survive
// the suspensions. The log is only a reference and must outlive the routine. With frames at 0 it
// logs without waiting.
engine::Routine Step(std::vector<std::string>& log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  log.push_back(name);
}

TEST_F(DelayManagerTest, WaitAllRunsTheRoutinesOneAfterTheOtherThenTheCallback) {
  std::vector<engine::Routine> routines;
  routines.push_back(Step(log, "first", 2));
  routines.push_back(Step(log, "second", 1));
  delays->WaitAll(std::move(routines), Logging("all done"));
  // Run side by side, "second" would have finished after frame 1. Its absence after frame 2 proves
  // the routines are chained.
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "the second waits for the first to end";
  RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "all done"}));
}

TEST_F(DelayManagerTest, RoutinesAndWaitInstructionsRunTheirCallbackWhenDone) {
  bool flag = false;
  delays->ExecuteRoutine(Step(log, "plain routine", 1));
  delays->ExecuteRoutine(engine::WaitForSeconds{0.1f}, Logging("seconds"));
  delays->ExecuteRoutine(engine::WaitForSecondsRealtime{0.2f}, Logging("realtime"));
  delays->ExecuteRoutine(engine::WaitForEndOfFrame{}, Logging("end of frame"));
  delays->ExecuteCustomRoutine(engine::WaitUntil{[&] { return flag; }}, Logging("until"));
  delays->ExecuteCustomRoutine(engine::WaitWhile{[&] { return !flag; }}, Logging("while"));
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"plain routine", "end of frame"}));
  log.clear();
  // Long enough for both the 0.1 and the 0.2 second waits. The flag is still false, so the two
  // conditional waits must stay silent.
  RunSeconds(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"seconds", "realtime"}));
  log.clear();
  flag = true;
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(DelayManagerTest, BeforeLateUpdateRunsTheQueueInOrderAndDropsWhatItQueues) {
  auto* probe = CreateWith<PhaseProbe>("Probe");
  probe->log = &log;
  // Gets a first probe frame out of the way before its marks are cleared from the log.
  RunFrame();
  log.clear();

  delays->ExecuteBeforeLateUpdate(Logging("first"));
  delays->ExecuteBeforeLateUpdate({});
  delays->ExecuteBeforeLateUpdate([&] {
    log.push_back("second");
    delays->ExecuteBeforeLateUpdate(Logging("queued from inside"));
  });
  // The empty callback takes a place in the queue too, hence 3.
  EXPECT_EQ(delays->BeforeLateUpdateCount(), 3);
  EXPECT_TRUE(log.empty()) << "nothing runs before the frame";

  RunFrame();
  std::vector<std::string> queued;
  for (const auto& e : log)
    if (e != "update" && e != "late") queued.push_back(e);
  EXPECT_EQ(queued, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(delays->BeforeLateUpdateCount(), 0);

  // Queued from an update, it runs in the same frame, after that update.
  log.clear();
  probe->onUpdate = [&] { delays->ExecuteBeforeLateUpdate(Logging("same frame")); };
  RunFrame();
  // This check must accompany the next one: a missing entry gives end(), which also compares
  // greater than the position of "update".
  EXPECT_NE(std::find(log.begin(), log.end(), "same frame"), log.end());
  EXPECT_LT(std::find(log.begin(), log.end(), "update"), std::find(log.begin(), log.end(), "same frame"));
  RunFrames(3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "queued from inside"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "same frame"), 1);
}

TEST_F(DelayManagerTest, DestroyingTheManagerCancelsEveryPendingDelay) {
  delays->ExecuteInNFrames(2, Logging("frames"));
  delays->ExecuteInTimeUnscaled(0.1f, Logging("unscaled"));
  // Both delays are due later than that: one in the second frame, the other after about six. The
  // delays pointer must not be used once the frames have run.
  engine::Object::Destroy(delays->gameObject());  // gone at the end of the next frame
  RunSeconds(1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
