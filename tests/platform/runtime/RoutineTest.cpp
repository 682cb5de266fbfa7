/*
 * Drives coroutines, fixed steps and frame time through an engine on a virtual clock, so frame
 * counts and waits come out the same in each run. A routine runs up to its first co_await as soon
 * as it is started, and RunFrame then resumes it when its wait is over. Most tests start routines
 * on a Host component, whose life and active state bound theirs. The last two build their own
 * engines to check what happens to routines when an engine goes away or a second one is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// Its log is shared with the EndOfFrame routine, so the order of the entries shows the order of
// the phases within a frame.
class Host : public Behaviour {
 public:
  const char* TypeName() const override { return "Host"; }
  std::vector<std::string> log;
  void LateUpdate() override { log.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The engine takes over the clock, so the raw pointer is kept first; it is valid until the
  // engine is reset. The host is created last, once there is a scene to hold it.
  void SetUp() override {
    scene = std::make_unique<Scene>("R", true);
    auto clock = std::make_unique<VirtualClock>(1.0 / 60.0);
    virtualClock = clock.get();
    engine = std::make_unique<Engine>(std::move(clock), scene.get());
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  // The engine goes first because it was given a plain pointer to the scene.
  void TearDown() override {
    engine.reset();
    scene.reset();
  }
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engine;
  VirtualClock* virtualClock = nullptr;
  Host* host = nullptr;
};

// The vector is held by reference across the waits, so it has to outlive the routine. The same
// goes for the flags and counters passed to the other routines here.
Routine Steps(std::vector<int>& out) {
  out.push_back(Time::FrameCount());
  co_await NextFrame{};
  out.push_back(Time::FrameCount());
  co_await NextFrame{};
  out.push_back(Time::FrameCount());
}

// Frame 1 has already run when the routine starts, so its first entry is 1, written before
// StartCoroutine returns. Frames 2 and 3 add theirs, and the routine ends in frame 3; the last
// frame adds nothing.
TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  std::vector<int> frames;
  engine->RunFrame();
  RoutineHandle h = host->StartCoroutine(Steps(frames));
  EXPECT_EQ(frames, (std::vector<int>{1}));
  EXPECT_TRUE(h.IsRunning());
  engine->RunFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.IsRunning());
}

Routine WaitScaled(float seconds, bool& done) {
  co_await WaitForSeconds{seconds};
  done = true;
}
Routine WaitReal(float seconds, bool& done) {
  co_await WaitForSecondsRealtime{seconds};
  done = true;
}

// Sixty frames of 1/60 s make one real second, enough for the real wait of 0.5 s, while scaled
// time stays at 0. At scale 1 the scaled wait needs about 30 frames: 29 are too few, and 31 leave
// one frame for rounding.
TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealWaitsDoNot) {
  bool scaled = false, real = false;
  host->StartCoroutine(WaitScaled(0.5f, scaled));
  host->StartCoroutine(WaitReal(0.5f, real));
  Time::SetTimeScale(0);
  engine->RunFrames(60);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.f);
  EXPECT_NEAR(Time::UnscaledTime(), 1.f, 1e-4f);
  Time::SetTimeScale(1);
  engine->RunFrames(29);
  EXPECT_FALSE(scaled);
  engine->RunFrames(2);
  EXPECT_TRUE(scaled);
}

Routine EndOfFrame(Host* host) {
  co_await WaitForEndOfFrame{};
  host->log.push_back("end");
  co_await NextFrame{};
  host->log.push_back("next");
}

// The first frame's "late" is cleared away before the routine starts. The end-of-frame wait
// resumes after LateUpdate, and the NextFrame that follows resumes before LateUpdate of the next
// frame, hence "next" ahead of the second "late".
TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
  engine->RunFrame();
  host->log.clear();
  host->StartCoroutine(EndOfFrame(host));
  engine->RunFrame();
  EXPECT_EQ(host->log, (std::vector<std::string>{"late", "end"}));
  engine->RunFrame();
  EXPECT_EQ(host->log, (std::vector<std::string>{"late", "end", "next", "late"}));
}

Routine Child(std::vector<std::string>& out) {
  out.push_back("child start");
  co_await NextFrame{};
  co_await NextFrame{};
  out.push_back("child end");
}
Routine Parent(std::vector<std::string>& out) {
  out.push_back("parent start");
  // Awaiting a routine starts it at once, so "child start" is written before any frame has run.
  // The parent goes on when the child has ended.
  co_await Child(out);
  out.push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedAndStoppedWithItsParent) {
  std::vector<std::string> out;
  RoutineHandle h = host->StartCoroutine(Parent(out));
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  engine->RunFrames(4);
  EXPECT_EQ(out.back(), "parent end");

  out.clear();
  h = host->StartCoroutine(Parent(out));
  // The parent is stopped while it waits for the child. Neither "end" line may appear, and the
  // active count of 0 shows that the child went with it.
  host->StopCoroutine(h);
  engine->RunFrames(4);
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  EXPECT_EQ(Routines::ActiveCount(), 0u);
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

// One tick at the start and one for each of two frames give 3; deactivating then freezes the
// count. The second routine ticks to 4 when started and to 5 in the frame in which the destroyed
// host is still present.
TEST_F(RoutineTest, OwnerDestroyedOrDeactivatedStopsItsRoutines) {
  int ticks = 0;
  host->StartCoroutine(Forever(ticks));
  engine->RunFrames(2);
  EXPECT_EQ(ticks, 3);
  host->gameObject()->SetActive(false);
  engine->RunFrames(2);
  EXPECT_EQ(ticks, 3);
  host->gameObject()->SetActive(true);  // stopped routines do not come back
  engine->RunFrames(2);
  EXPECT_EQ(ticks, 3);

  host->StartCoroutine(Forever(ticks));
  Object::Destroy(host->gameObject());  // still ticks in this frame; gone at its end
  engine->RunFrames(3);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(Routines::ActiveCount(), 0u);
}

// mine gets one tick at the start and one in the single frame before its owner is switched off: 2.
// theirs goes on for two more frames: 1 + 1 + 2 = 4.
TEST_F(RoutineTest, AnOwnerWhoseEarlierRoutinesEndedStillStopsItsNewOnes) {
  // Deactivating goes by a count of each owner's live routines; it must follow routines that
  // ended and ones started later, and leave other owners' routines alone.
  std::vector<int> frames;
  host->StartCoroutine(Steps(frames));
  engine->RunFrames(3);
  ASSERT_EQ(frames.size(), 3u);
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  int mine = 0, theirs = 0;
  host->StartCoroutine(Forever(mine));
  other->StartCoroutine(Forever(theirs));
  engine->RunFrames(1);
  host->gameObject()->SetActive(false);
  engine->RunFrames(2);
  EXPECT_EQ(mine, 2);
  EXPECT_EQ(theirs, 4);
  other->gameObject()->SetActive(false);
  engine->RunFrames(1);
  EXPECT_EQ(theirs, 4);
  EXPECT_EQ(Routines::ActiveCount(), 0u);
}

// Takes a pointer to the handle because the first part runs before StartCoroutine has returned it.
// By the second part the caller's variable is filled in.
Routine StopsItself(RoutineHandle* self, int& ticks) {
  ++ticks;
  co_await NextFrame{};
  ++ticks;
  Routines::Stop(*self);
  // After being stopped from inside, the routine reaches this wait and isn't resumed, so ticks
  // stays at 2.
  co_await NextFrame{};
  ++ticks;
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  int ticks = 0;
  RoutineHandle h;
  h = host->StartCoroutine(StopsItself(&h, ticks));
  engine->RunFrames(4);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(h.IsRunning());
}

Routine Throws() {
  // Puts the throw inside a later RunFrame rather than inside StartCoroutine. The frame loop has
  // to catch it and log it.
  co_await NextFrame{};
  throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
  LogCapture capture;
  RoutineHandle h = host->StartCoroutine(Throws());
  engine->RunFrames(2);
  EXPECT_TRUE(capture.Contains("Routine failed: broken step"));
  EXPECT_FALSE(h.IsRunning());
}

Routine Until(bool& flag, bool& done) {
  co_await WaitUntil{[&] { return flag; }};
  done = true;
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  bool flag = false, done = false;
  host->StartCoroutine(Until(flag, done));
  engine->RunFrames(5);
  EXPECT_FALSE(done);
  flag = true;
  engine->RunFrame();
  EXPECT_TRUE(done);
}

// At 1/60 s per frame, 60 frames are 1 s, or 50 steps of 0.02 s. Half speed adds 0.5 s, or 25
// steps, which makes 75; at scale 0 no steps are added.
TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
  struct Counter : Behaviour {
    const char* TypeName() const override { return "Counter"; }
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  engine->RunFrames(60);  // one second at 0.02 s steps
  EXPECT_EQ(counter->fixed, 50);
  Time::SetTimeScale(0.5f);
  engine->RunFrames(60);
  EXPECT_EQ(counter->fixed, 75);
  Time::SetTimeScale(0);
  engine->RunFrames(60);
  EXPECT_EQ(counter->fixed, 75);
}

TEST_F(RoutineTest, LongFrameIsClampedToMaximumDelta) {
  engine->RunFrame();
  // Adds five seconds to the next frame. The scaled delta is cut to the maximum, while the
  // unscaled one keeps the whole gap.
  virtualClock->Advance(5.0);  // the device slept
  engine->RunFrame();
  EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime(), 1e-5f);
  EXPECT_GT(Time::UnscaledDeltaTime(), 5.f);
}

}  // namespace

namespace {

// Counts itself out when the routine frame holding it is freed.
struct FrameGuard {
  // Points to a counter outside the coroutine, so it can still be read after the frame is gone.
  int* freed;
  ~FrameGuard() { ++*freed; }
};

Routine WaitsForever(int* freed, int* resumed) {
  FrameGuard guard{freed};
  co_await NextFrame{};
  ++*resumed;
  co_await WaitForSeconds{1000.f};
  ++*resumed;
}

// Waits before it counts, so the total equals the frames run since the start, without one for the
// start itself.
Routine CountsFrames(int* frames, float* lastDelta) {
  for (;;) {
    co_await NextFrame{};
    ++*frames;
    *lastDelta = Time::DeltaTime();
  }
}

// One routine belongs to a component and the other to nobody; both must be freed. Each gets past
// its first wait, giving resumed 2, and then hangs in the 1000 s wait. At the end of the block the
// engine is destroyed before the scene, and the guards raise freed to 2. The handles outlive the
// engine and must simply report that nothing is running.
TEST(RoutineEngineTest, AnEngineDroppedWithSuspendedRoutinesFreesTheirFrames) {
  int freed = 0, resumed = 0;
  RoutineHandle owned, loose;
  {
    Scene scene("R", true);
    Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0), &scene);
    Host* host = scene.CreateGameObject("host")->AddComponent<Host>();
    owned = host->StartCoroutine(WaitsForever(&freed, &resumed));
    loose = Routines::Start(WaitsForever(&freed, &resumed));
    engine.RunFrames(3);
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(Routines::ActiveCount(), 2u);
    EXPECT_EQ(freed, 0);
  }
  EXPECT_EQ(freed, 2);
  EXPECT_FALSE(owned.IsRunning());
  EXPECT_FALSE(loose.IsRunning());
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(Routines::ActiveCount(), 0u);
  // With no engine a routine has nowhere to run; it is dropped before its first line.
  EXPECT_FALSE(Routines::Start(WaitsForever(&freed, &resumed)).IsRunning());
  // The guard is created in the routine's body, which never began, so neither counter moves.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(resumed, 2);
}

// The order of statements matters: Time and Routines::Start act on the engine made last, so the
// scale of 0.5 and the first routine belong to fast. While an engine runs a frame, its own time is
// the one read, giving deltas of 0.5/60 and 1/30. Four rounds give 8 fast and 4 slow frames.
TEST(RoutineEngineTest, TwoEnginesKeepTheirOwnTimeAndRoutines) {
  Engine fast(std::make_unique<VirtualClock>(1.0 / 60.0), nullptr);
  Time::SetTimeScale(0.5f);
  int fastFrames = 0, slowFrames = 0;
  float fastDelta = 0, slowDelta = 0;
  Routines::Start(CountsFrames(&fastFrames, &fastDelta));
  Engine slow(std::make_unique<VirtualClock>(1.0 / 30.0), nullptr);
  EXPECT_EQ(Time::TimeScale(), 1.f);  // a new engine starts from the defaults
  Routines::Start(CountsFrames(&slowFrames, &slowDelta));
  for (int i = 0; i < 4; ++i) {
    fast.RunFrame();
    fast.RunFrame();
    slow.RunFrame();
  }
  EXPECT_EQ(fastFrames, 8);
  EXPECT_EQ(slowFrames, 4);
  EXPECT_FLOAT_EQ(fastDelta, 0.5f / 60.f);
  EXPECT_FLOAT_EQ(slowDelta, 1.f / 30.f);
  EXPECT_EQ(fast.GetTime().frameCount, 8);
  EXPECT_EQ(slow.GetTime().frameCount, 4);
  EXPECT_EQ(fast.Scheduler().ActiveCount(), 1u);
  EXPECT_EQ(slow.Scheduler().ActiveCount(), 1u);
}

}  // namespace
