/*
 * Gives the input tests a running engine and a way to compare touches. A test schedules events on
 * script, runs frames, and passes the expected list to ExpectTouches, which checks the input
 * system's touches and describes them on a failure. Screen is reset around each test, so a size
 * set in one does not reach the next.
 */
#pragma once
// An engine on a virtual clock (60 frames a second) with an input system fed by a script.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Screen.h"

namespace engine {
// GoogleTest finds PrintTo through the namespace of its argument, so this must stay in engine; it
// makes a failed phase check print text from ToString.
inline void PrintTo(TouchPhase phase, std::ostream* os) { *os << ToString(phase); }
}  // namespace engine

namespace inputtest {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// What one touch should look like in a frame.
struct Seen {
  int finger;
  TouchPhase phase;
  Vector2 position;
  // May be left out for touches that did not move in the frame, whose expected delta is zero.
  Vector2 delta{0.f};
};

inline std::string Describe(const std::vector<Touch>& touches) {
  std::string s;
  for (const auto& t : touches)
    s += "[finger " + std::to_string(t.fingerId) + " " + engine::ToString(t.phase) + " at (" +
         std::to_string(t.position.x) + ", " + std::to_string(t.position.y) + ") delta (" +
         std::to_string(t.deltaPosition.x) + ", " + std::to_string(t.deltaPosition.y) + ") taps " +
         std::to_string(t.tapCount) + "]";
  return s.empty() ? "[no touches]" : s;
}

class InputFixture : public ::testing::Test {
 protected:
  static constexpr double FrameSeconds = 1.0 / 60.0;

  void SetUp() override {
    engine::Screen::Reset();
    auto clock = std::make_unique<engine::VirtualClock>(FrameSeconds);
    // Taken before the move hands the clock to the engine; use it only while engineLoop lives.
    clockPtr = clock.get();
    engineLoop = std::make_unique<engine::Engine>(std::move(clock), nullptr);
    input = std::make_unique<engine::InputSystem>(&script);
    engineLoop->AddSystem(input.get());
  }
  void TearDown() override {
    // Goes before the engine it was added to, the reverse of SetUp. The script it reads from is a
    // member and outlives both.
    input.reset();
    engineLoop.reset();
    engine::Screen::Reset();
  }

  void Frame() { engineLoop->RunFrame(); }
  void Frames(int n) { engineLoop->RunFrames(n); }

  // Checks this frame's touches against the expectation, in order.
  void ExpectTouches(const std::vector<Seen>& expected, const std::string& where) {
    const auto& touches = input->Touches();
    SCOPED_TRACE(where + ": " + Describe(touches));
    // Stops on a size mismatch, because the loop indexes touches by the length of expected. Only
    // this helper returns; the calling test goes on.
    ASSERT_EQ(touches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(touches[i].fingerId, expected[i].finger);
      EXPECT_EQ(touches[i].phase, expected[i].phase);
      EXPECT_FLOAT_EQ(touches[i].position.x, expected[i].position.x);
      EXPECT_FLOAT_EQ(touches[i].position.y, expected[i].position.y);
      EXPECT_FLOAT_EQ(touches[i].deltaPosition.x, expected[i].delta.x);
      EXPECT_FLOAT_EQ(touches[i].deltaPosition.y, expected[i].delta.y);
    }
  }

  engine::ScriptedInput script;
  engine::VirtualClock* clockPtr = nullptr;
  std::unique_ptr<engine::Engine> engineLoop;
  std::unique_ptr<engine::InputSystem> input;
};

}  // namespace inputtest
