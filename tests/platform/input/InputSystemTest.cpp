/*
 * Drives an InputSystem frame by frame from a scripted source and checks the touches, mouse state
 * and tap counts it reports. A test queues pointer events on the script, calls Frame to have them
 * taken in, and compares the touch list with what that frame should show. The central rule is that
 * a finger shows at most one press or release a frame: further ones wait for later frames, while
 * moves merge. Other tests cover canceling, switching sources, malformed events and the lifetime
 * of the system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "InputTestFixture.h"

using namespace engine;
using inputtest::InputFixture;
using inputtest::Seen;

namespace {

using P = TouchPhase;
using E = PointerEvent;

// ---- one finger over its whole life ----

TEST_F(InputFixture, OneFingerGoesThroughEveryPhaseThenDisappears) {
  // Queued events have no effect until the next Frame, so each step here is an event followed by
  // one frame.
  script.Press(0, {100, 200});
  Frame();
  ExpectTouches({{0, P::Began, {100, 200}}}, "pressed");
  EXPECT_EQ(input->Touches()[0].tapCount, 1);
  EXPECT_FLOAT_EQ(input->Touches()[0].deltaTime, 0.f);

  Frame();
  ExpectTouches({{0, P::Stationary, {100, 200}}}, "held");
  EXPECT_NEAR(input->Touches()[0].deltaTime, 1.0 / 60, 1e-6);

  script.MoveTo(0, {130, 260});
  Frame();
  ExpectTouches({{0, P::Moved, {130, 260}, {30, 60}}}, "moved");
  // Two frames since the touch last changed (it began, then sat still).
  EXPECT_NEAR(input->Touches()[0].deltaTime, 2.0 / 60, 1e-6);

  // The phase follows the change of position, not the arrival of an event: a move to the same spot
  // has no delta and counts as resting.
  script.MoveTo(0, {130, 260});
  Frame();
  ExpectTouches({{0, P::Stationary, {130, 260}}}, "moved to where it already was");

  script.MoveTo(0, {150, 250});
  Frame();
  ExpectTouches({{0, P::Moved, {150, 250}, {20, -10}}}, "moved again");
  // Counted from the last Moved frame; the resting frame in between adds its time, so again two
  // frames.
  EXPECT_NEAR(input->Touches()[0].deltaTime, 2.0 / 60, 1e-6);

  // The lift brings a new position, so the final frame carries the last bit of movement, (10, 0),
  // along with Ended. Code that sums deltas would otherwise fall short.
  script.Release(0, {160, 250});
  Frame();
  ExpectTouches({{0, P::Ended, {160, 250}, {10, 0}}}, "lifted");

  // An ended touch is listed for one frame and then dropped.
  Frame();
  ExpectTouches({}, "after the end");
}

TEST_F(InputFixture, SeveralMovesInOneFrameMergeIntoOne) {
  script.Press(0, {10, 10});
  Frame();
  // The last position wins and the delta is taken from where the previous frame left the finger:
  // (40, 30) - (10, 10) = (30, 20).
  for (Vector2 p : {Vector2{20, 10}, Vector2{50, 90}, Vector2{40, 30}}) script.MoveTo(0, p);
  Frame();
  ExpectTouches({{0, P::Moved, {40, 30}, {30, 20}}}, "three moves");

  // Out and back within a frame is no movement at all.
  script.MoveTo(0, {400, 400});
  script.MoveTo(0, {40, 30});
  Frame();
  ExpectTouches({{0, P::Stationary, {40, 30}}}, "out and back");
}

// ---- several events of one finger in one frame ----

struct CollapseCase {
  // Doubles as part of the test name, after the punctuation is replaced below.
  const char* name;
  bool heldBefore;  // finger 0 already down at (0, 0) since an earlier frame
  std::vector<PointerEvent> events;
  // An empty inner list demands that the frame shows no touch at all.
  std::vector<std::vector<Seen>> frames;  // from the frame the events arrive on
};

// GoogleTest picks this up by overload and prints the name in failures instead of the raw bytes of
// the struct.
void PrintTo(const CollapseCase& c, std::ostream* os) { *os << c.name; }

class CollapseTest : public InputFixture, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(CollapseTest, EachFrameGetsAtMostOneEdgeAndNothingIsLost) {
  const CollapseCase& c = GetParam();
  if (c.heldBefore) {
    script.Press(0, {0, 0});
    // Two frames move the finger past Began, so the events under test meet a resting touch.
    Frames(2);
  }
  // The events go in together before the first Frame, so they arrive on the same one. The frames
  // after that get nothing new and show only what was waiting.
  for (const auto& e : c.events) script.Queue(e);
  for (size_t i = 0; i < c.frames.size(); ++i) {
    Frame();
    ExpectTouches(c.frames[i], std::string(c.name) + ", frame " + std::to_string(i + 1));
  }
}

// A move merges into the press or release next to it, but a second edge waits. "press, move,
// release" shows Began at (8, 9), the moved position, then Ended at (10, 15) with the remaining
// (2, 6). Two taps are four edges and take four frames. Later events of the same finger queue up
// behind a waiting release to keep their order; those of another finger do not.
INSTANTIATE_TEST_SUITE_P(
    InputSystem, CollapseTest,
    ::testing::Values(
        CollapseCase{"press and release",
                     false,
                     {E::Down(0, {5, 5}), E::Up(0, {5, 5})},
                     {{{0, P::Began, {5, 5}}}, {{0, P::Ended, {5, 5}}}, {}}},
        CollapseCase{"press, move, release",
                     false,
                     {E::Down(0, {5, 5}), E::Move(0, {8, 9}), E::Up(0, {10, 15})},
                     {{{0, P::Began, {8, 9}}}, {{0, P::Ended, {10, 15}, {2, 6}}}, {}}},
        CollapseCase{"press and cancel",
                     false,
                     {E::Down(0, {5, 5}), E::Cancel(0, {5, 5})},
                     {{{0, P::Began, {5, 5}}}, {{0, P::Canceled, {5, 5}}}, {}}},
        CollapseCase{"release and press again",
                     true,
                     {E::Up(0, {0, 0}), E::Down(0, {30, 40})},
                     {{{0, P::Ended, {0, 0}}}, {{0, P::Began, {30, 40}}}, {{0, P::Stationary, {30, 40}}}}},
        CollapseCase{"two taps in one frame",
                     false,
                     {E::Down(0, {5, 5}), E::Up(0, {5, 5}), E::Down(0, {6, 6}), E::Up(0, {6, 6})},
                     {{{0, P::Began, {5, 5}}},
                      {{0, P::Ended, {5, 5}}},
                      {{0, P::Began, {6, 6}}},
                      {{0, P::Ended, {6, 6}}},
                      {}}},
        CollapseCase{"move and release",
                     true,
                     {E::Move(0, {3, 4}), E::Up(0, {6, 8})},
                     {{{0, P::Ended, {6, 8}, {6, 8}}}, {}}},
        CollapseCase{"moves after a waiting release stay behind it",
                     false,
                     {E::Down(0, {1, 1}), E::Up(0, {2, 2}), E::Down(0, {3, 3}), E::Move(0, {4, 4})},
                     {{{0, P::Began, {1, 1}}}, {{0, P::Ended, {2, 2}, {1, 1}}}, {{0, P::Began, {4, 4}}}, {{0, P::Stationary, {4, 4}}}}},
        CollapseCase{"a waiting release does not hold back another finger",
                     false,
                     {E::Down(0, {1, 1}), E::Up(0, {1, 1}), E::Down(1, {9, 9})},
                     {{{0, P::Began, {1, 1}}, {1, P::Began, {9, 9}}},
                      {{0, P::Ended, {1, 1}}, {1, P::Stationary, {9, 9}}},
                      {{1, P::Stationary, {9, 9}}}}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(InputFixture, PressAndReleaseInOneFrameStillClicksTheMouse) {
  // Both edges arrive on one frame. Down is shown first and up a frame later, so a game that polls
  // once a frame cannot miss the click.
  script.Tap(0, {70, 80});
  Frame();
  EXPECT_TRUE(input->GetMouseButtonDown(0));
  EXPECT_TRUE(input->GetMouseButton(0));
  EXPECT_FALSE(input->GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(input->GetMouseButtonDown(0));
  EXPECT_FALSE(input->GetMouseButton(0));
  EXPECT_TRUE(input->GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(input->GetMouseButtonUp(0));
}

// ---- two fingers ----

TEST_F(InputFixture, TwoFingersAreIndependentAndKeepTheirOrder) {
  // Finger 3 comes before finger 1 in every list below: the order is that of pressing, not of the
  // ids.
  script.Press(3, {100, 100});
  Frame();
  script.Press(1, {500, 900});
  Frame();
  ExpectTouches({{3, P::Stationary, {100, 100}}, {1, P::Began, {500, 900}}}, "second finger down");

  script.MoveTo(3, {110, 120});
  Frame();
  ExpectTouches({{3, P::Moved, {110, 120}, {10, 20}}, {1, P::Stationary, {500, 900}}}, "first moves");

  script.Release(3);
  script.MoveTo(1, {480, 950});
  Frame();
  ExpectTouches({{3, P::Ended, {110, 120}}, {1, P::Moved, {480, 950}, {-20, 50}}}, "first lifted");
  // The pointer is checked first because the next line reads through it.
  ASSERT_NE(input->FindTouch(1), nullptr);
  EXPECT_EQ(input->FindTouch(1)->phase, P::Moved);

  Frame();
  ExpectTouches({{1, P::Stationary, {480, 950}}}, "only the second left");
  // The finger disappears from lookup together with its entry in the list, one frame after Ended.
  EXPECT_EQ(input->FindTouch(3), nullptr);

  // A finger id that comes back is a new touch at the end of the list.
  script.Press(3, {10, 10});
  Frame();
  ExpectTouches({{1, P::Stationary, {480, 950}}, {3, P::Began, {10, 10}}}, "first finger back");
}

// ---- cancel ----

TEST_F(InputFixture, ACanceledTouchEndsWithoutATap) {
  script.Press(0, {200, 200});
  Frame();
  script.Queue(E::Cancel(0, {210, 200}));
  Frame();
  ExpectTouches({{0, P::Canceled, {210, 200}, {10, 0}}}, "canceled");
  EXPECT_FALSE(input->GetMouseButton(0));
  // For the mouse a cancel counts as letting go, so code that waits for the button to come up is
  // not left hanging.
  EXPECT_TRUE(input->GetMouseButtonUp(0));
  Frame();
  ExpectTouches({}, "after the cancel");

  // A quick press right there starts over at one: the canceled press was no tap.
  script.Press(0, {200, 200});
  // This press is near the canceled one in time and place and would count as 2 if that had been a
  // tap.
  Frame();
  EXPECT_EQ(input->Touches()[0].tapCount, 1);
}

TEST_F(InputFixture, CancelAllCancelsHeldFingersAndSwallowsTheirLateRelease) {
  script.Press(0, {100, 100});
  script.Press(1, {300, 300});
  Frame();
  script.Press(2, {50, 50});
  script.Release(2);  // waits for the next frame
  Frame();
  // At this point fingers 0 and 1 are held, and finger 2 shows its press with the release still
  // waiting. The cancel replaces that release, so all three end as Canceled in the next frame.
  input->CancelAll();
  // The window's own release of finger 0 arrives after the system already let it go.
  script.Release(0);
  LogCapture log;
  Frame();
  ExpectTouches({{0, P::Canceled, {100, 100}}, {1, P::Canceled, {300, 300}}, {2, P::Canceled, {50, 50}}},
                "all canceled");
  Frame();
  ExpectTouches({}, "all gone");
  // A release may also come after the canceled touches have left the list. It would normally be
  // reported as a finger that is not down; after a cancel it must pass without a line in the log.
  script.Release(1);
  Frame();
  EXPECT_EQ(log.Text(), "");

  // The same fingers can press again afterwards.
  script.Press(1, {5, 5});
  Frame();
  ExpectTouches({{1, P::Began, {5, 5}}}, "pressed again");
}

TEST_F(InputFixture, ANewSourceCancelsTheTouchesOfTheOldOne) {
  script.Press(0, {100, 100});
  Frame();
  ScriptedInput other;
  // The old source can no longer deliver the release of its finger, so the switch has to end that
  // touch. The cancel and the first press of the new source fit in the same frame.
  input->SetSource(&other);
  EXPECT_EQ(input->Source(), &other);
  other.Press(4, {1, 2});
  Frame();
  ExpectTouches({{0, P::Canceled, {100, 100}}, {4, P::Began, {1, 2}}}, "switched");
  // The old script is not polled any more.
  script.Release(0);
  Frame();
  ExpectTouches({{4, P::Stationary, {1, 2}}}, "old finger gone");
  // The release is still in the old script's queue, which shows that nobody asked it for events.
  EXPECT_EQ(script.Pending(), 1u);
}

// ---- mouse ----

TEST_F(InputFixture, FingerZeroIsTheMouse) {
  // Each step performs its action, runs one frame and gives the state expected after it. The steps
  // build on each other and cannot be reordered.
  struct Step {
    std::function<void(ScriptedInput&)> act;
    bool button, down, up;
    Vector2 position;
  };
  const std::vector<Step> steps = {
      {[](ScriptedInput&) {}, false, false, false, {0, 0}},
      {[](ScriptedInput& s) { s.Press(1, {900, 900}); }, false, false, false, {0, 0}},  // another finger only
      {[](ScriptedInput& s) { s.Press(0, {10, 20}); }, true, true, false, {10, 20}},
      {[](ScriptedInput&) {}, true, false, false, {10, 20}},
      {[](ScriptedInput& s) { s.MoveTo(0, {40, 60}); }, true, false, false, {40, 60}},
      {[](ScriptedInput& s) { s.Release(0); }, false, false, true, {40, 60}},
      {[](ScriptedInput& s) { s.MoveTo(1, {0, 0}); }, false, false, false, {40, 60}},  // stays where lifted
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].act(script);
    Frame();
    EXPECT_EQ(input->GetMouseButton(0), steps[i].button);
    EXPECT_EQ(input->GetMouseButtonDown(0), steps[i].down);
    EXPECT_EQ(input->GetMouseButtonUp(0), steps[i].up);
    EXPECT_EQ(input->MousePosition(), steps[i].position);
    // Finger 1 is down from the second step on, and still neither of the other buttons reacts:
    // they exist but no finger drives them.
    for (int other : {1, 2}) {
      EXPECT_FALSE(input->GetMouseButton(other));
      EXPECT_FALSE(input->GetMouseButtonDown(other));
      EXPECT_FALSE(input->GetMouseButtonUp(other));
    }
  }
}

TEST_F(InputFixture, AMouseButtonThatDoesNotExistIsFalseAndWarnsOnce) {
  script.Press(0, {1, 1});
  Frame();
  LogCapture log;
  // Six calls with two different bad numbers must produce one warning between them, since polling
  // code would otherwise fill the log on every frame.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(input->GetMouseButton(3));
    EXPECT_FALSE(input->GetMouseButtonDown(-1));
  }
  EXPECT_EQ(log.Count("no mouse button"), 1);
  EXPECT_TRUE(input->GetMouseButton(0));
}

// ---- taps ----

struct TapCase {
  const char* name;
  float dpi;
  // Each press: frames to wait before it, where, how many frames it is held, where it is lifted.
  struct Press {
    // The distance between a lift and the next press is this plus two, because the test runs one
    // frame to clear the touch and one to press. A wait of 25 makes 27 frames, 0.45 s, which is
    // over the limit of 0.3 s.
    int waitFrames;
    Vector2 at;
    // The press frame itself adds one, so 40 means a touch of 41 frames, about 0.68 s, too long
    // for a tap.
    int holdFrames;
    Vector2 liftAt;
  };
  std::vector<Press> presses;
  std::vector<int> tapCounts;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapCountTest : public InputFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCountTest, CountsQuickTapsInOnePlace) {
  const TapCase& c = GetParam();
  // The allowed distance is in inches, so the density decides how many pixels it covers. 50 pixels
  // are 0.16 inch at 320 dpi, inside the 0.2 inch limit, but 0.31 inch at 160 dpi, outside it.
  Screen::SetResolution(720, 1280, c.dpi);
  std::vector<int> counts;
  for (const auto& p : c.presses) {
    Frames(p.waitFrames);
    script.Press(0, p.at);
    Frame();
    ASSERT_EQ(input->TouchCount(), 1);
    // The count is settled when the press begins and is read there; after the lift it must still
    // be the same.
    counts.push_back(input->Touches()[0].tapCount);
    Frames(p.holdFrames);
    script.Release(0, p.liftAt);
    Frame();
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->Touches()[0].tapCount, counts.back()) << "the count stays with the touch";
    Frame();
  }
  EXPECT_EQ(counts, c.tapCounts) << c.name;
}

// Defaults: a tap lasts at most 0.5 s (30 frames), the next starts within 0.3 s (18 frames),
// within 0.2 inch (64 pixels at 320 dpi).
INSTANTIATE_TEST_SUITE_P(InputSystem, TapCountTest,
                         ::testing::Values(
                             TapCase{"three quick taps", 320,
                                     {{0, {100, 100}, 0, {100, 100}},
                                      {2, {102, 99}, 1, {102, 99}},
                                      {2, {98, 101}, 0, {98, 101}}},
                                     {1, 2, 3}},
                             TapCase{"gap too long", 320,
                                     {{0, {100, 100}, 0, {100, 100}}, {25, {100, 100}, 0, {100, 100}}},
                                     {1, 1}},
                             TapCase{"second tap too far away", 320,
                                     {{0, {100, 100}, 0, {100, 100}}, {0, {300, 100}, 0, {300, 100}}},
                                     {1, 1}},
                             TapCase{"first press held too long", 320,
                                     {{0, {100, 100}, 40, {100, 100}}, {0, {100, 100}, 0, {100, 100}}},
                                     {1, 1}},
                             TapCase{"first press was a drag", 320,
                                     {{0, {100, 100}, 0, {300, 100}}, {0, {100, 100}, 0, {100, 100}}},
                                     {1, 1}},
                             TapCase{"50 pixels apart on a dense screen", 320,
                                     {{0, {100, 100}, 0, {100, 100}}, {0, {150, 100}, 0, {150, 100}}},
                                     {1, 2}},
                             TapCase{"50 pixels apart on a coarse screen", 160,
                                     {{0, {100, 100}, 0, {100, 100}}, {0, {150, 100}, 0, {150, 100}}},
                                     {1, 1}}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(InputFixture, TapSettingsCanBeChangedButNotBroken) {
  InputSystem::TapSettings slow;
  slow.maxGapSeconds = 1.0f;
  input->SetTapSettings(slow);
  script.Tap(0, {100, 100});
  // The tap ends on frame 2; pressing on frame 45 leaves a 0.72 s gap, too long for the
  // default, fine for this setting.
  Frames(44);
  script.Press(0, {100, 100});
  Frame();
  EXPECT_EQ(input->Touches()[0].tapCount, 2);

  LogCapture log;
  InputSystem::TapSettings broken;
  // One bad field is enough to have the whole set refused. The gap in this set is back at its
  // default, so finding 1.0 afterwards shows that no part of it was taken over.
  broken.slopInches = -1;
  input->SetTapSettings(broken);
  EXPECT_TRUE(log.Contains("refused tap settings"));
  EXPECT_FLOAT_EQ(input->GetTapSettings().maxGapSeconds, 1.0f);
  EXPECT_FLOAT_EQ(input->GetTapSettings().slopInches, 0.2f);
}

// ---- bad events ----

TEST_F(InputFixture, BadEventsAreLoggedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Bad {
    PointerEvent event;
    const char* message;
  };
  const std::vector<Bad> cases = {
      {E::Down(-1, {1, 1}), "finger id -1"},
      {E::Down(0, {nan, 1}), "non-finite position"},
      {E::Move(0, {1, inf}), "non-finite position"},
      {E::Up(5, {1, 1}), "not down"},
      {E::Cancel(6, {1, 1}), "not down"},
  };
  // A capture and a frame of its own for every event tie each message to the event that caused it.
  // No finger is down at any point, so the count of touches must stay 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    LogCapture log;
    script.Queue(c.event);
    Frame();
    EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    EXPECT_EQ(input->TouchCount(), 0);
  }
}

// The finger keeps its touch: the list shows a move of (10, 0) with a warning, rather than a
// second Began without an Ended before it.
TEST_F(InputFixture, ASecondPressOfAHeldFingerIsTakenAsAMove) {
  script.Press(0, {10, 10});
  Frame();
  LogCapture log;
  script.Press(0, {20, 10});
  Frame();
  EXPECT_TRUE(log.Contains("pressed again while down"));
  ExpectTouches({{0, P::Moved, {20, 10}, {10, 0}}}, "second press");
}

// A mouse sends moves without a button held, so unlike a stray release these are normal and must
// not be logged. They do not shift the reported mouse position either.
TEST_F(InputFixture, HoverMovesOfAFingerThatIsNotDownAreIgnoredQuietly) {
  LogCapture log;
  script.MoveTo(0, {50, 50});
  Frame();
  EXPECT_EQ(input->TouchCount(), 0);
  EXPECT_EQ(input->MousePosition(), Vector2(0, 0));
  EXPECT_EQ(log.Text(), "");
}

// A source gone wrong: every frame it presses and lifts finger 0 three times, faster than
// frames can show them.
class FloodSource final : public InputSource {
 public:
  bool on = true;
  void Poll(std::vector<PointerEvent>& out) override {
    if (!on) return;
    // Six edges arrive each frame and finger 0 can show one of them, so the waiting list grows by
    // five a frame until the system steps in.
    for (int i = 0; i < 3; ++i) {
      out.push_back(E::Down(0, {1, 1}));
      out.push_back(E::Up(0, {1, 1}));
    }
  }
};

TEST_F(InputFixture, AFloodingSourceIsCutOffInsteadOfGrowingForever) {
  FloodSource flood;
  input->SetSource(&flood);
  LogCapture log;
  bool cut = false;
  // The bound makes a system that does not cut off fail at the ASSERT below instead of looping
  // without end.
  for (int i = 0; i < 2000 && !cut; ++i) {
    Frame();
    cut = log.Contains("dropping them and canceling all touches");
  }
  ASSERT_TRUE(cut);
  // With the source quiet, the next frame shows just the cancel; otherwise new presses would mix
  // with it.
  flood.on = false;
  Frame();
  ASSERT_EQ(input->TouchCount(), 1);
  EXPECT_EQ(input->Touches()[0].phase, P::Canceled);
  Frames(2);
  EXPECT_EQ(input->TouchCount(), 0);
}

// ---- system lifetime ----

TEST_F(InputFixture, NewestSystemIsCurrentAndADestroyedOneLeavesTheEngine) {
  EXPECT_EQ(InputSystem::Current(), input.get());
  {
    ScriptedInput otherScript;
    InputSystem other(&otherScript);
    // The engine now holds a pointer to a system that dies at the end of this block, so its
    // destructor has to take it out again.
    engineLoop->AddSystem(&other);
    EXPECT_EQ(InputSystem::Current(), &other);
    input->MakeCurrent();
    EXPECT_EQ(InputSystem::Current(), input.get());
    // Made current once more so that the current system is the one being destroyed. Afterwards
    // there is none: the older system does not step back in by itself.
    other.MakeCurrent();
  }
  EXPECT_EQ(InputSystem::Current(), nullptr);
  // The engine must not call the destroyed system (run under the address sanitizer).
  script.Press(0, {1, 1});
  // The first system must still be getting its frames after the other one has left the engine.
  Frame();
  EXPECT_EQ(input->TouchCount(), 1);
}

TEST_F(InputFixture, RemovingTheSourceCancelsItsTouchesAndWaitingEvents) {
  // After one frame the press has been shown and the release is waiting, the state in which
  // removing the source has both a touch and an event to clear.
  script.Tap(0, {5, 5});
  Frame();
  input->SetSource(nullptr);
  Frame();
  // Switching sources cancels; the release that was waiting is dropped with it.
  ExpectTouches({{0, P::Canceled, {5, 5}}}, "source removed");
  Frame();
  ExpectTouches({}, "nothing after");
}

}  // namespace
