/*
 * Checks the static Input calls, which answer from whichever InputSystem is current. One test runs
 * with no system, one drives the fixture's system with scripted presses, and one puts a behaviour
 * into a scene to record what its callbacks read. Scripted events reach Input only when a frame
 * runs, so the script is filled first, then frames run, then the readings are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "InputTestFixture.h"

using namespace engine;
using inputtest::InputFixture;

namespace {

using P = TouchPhase;

TEST(Input, WithNoInputSystemThereAreNoTouches) {
  // Asserted rather than expected: with a system still current, the fallback values below would
  // prove nothing.
  ASSERT_EQ(InputSystem::Current(), nullptr);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_EQ(Input::FindTouch(0), nullptr);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
  LogCapture log;
  Touch t = Input::GetTouch(0);
  EXPECT_TRUE(log.Contains("no touch 0 (there are 0)"));
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.tapCount, 0);
}

TEST_F(InputFixture, InputReadsTheCurrentSystem) {
  script.Press(0, {100, 200});
  script.Press(2, {300, 400});
  Frame();
  // Only finger 2 gets an event in the second frame, so it turns Moved while finger 0 turns
  // Stationary and the mouse position stays at finger 0's (100, 200).
  script.MoveTo(2, {310, 400});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // GetTouch takes an index, FindTouch a finger id: finger 2 sits at index 1.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, P::Moved);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
  // Compares addresses: the list is handed out by reference, not copied.
  EXPECT_EQ(&Input::Touches(), &input->Touches());
  ASSERT_NE(Input::FindTouch(2), nullptr);
  EXPECT_EQ(Input::FindTouch(2)->position, Vector2(310, 400));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));

  // With two touches the valid indices are 0 and 1, so these are the nearest ones outside on
  // either side.
  for (int bad : {-1, 2}) {
    LogCapture log;
    Touch t = Input::GetTouch(bad);
    EXPECT_TRUE(log.Contains("no touch " + std::to_string(bad) + " (there are 2)"));
    EXPECT_EQ(t.tapCount, 0);
  }

  // Once the system is gone, the static calls must fall back to their empty answers.
  input.reset();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Game code reads touches from fixed steps and updates; both must see the frame's touches.
class TouchReader : public Behaviour {
 public:
  const char* TypeName() const override { return "TouchReader"; }
  struct Reading {
    int frame;
    bool fixed;
    int count;
    Vector2 position;
  };
  std::vector<Reading> readings;
  void FixedUpdate() override { Read(true); }
  void Update() override { Read(false); }

 private:
  void Read(bool fixed) {
    int n = Input::TouchCount();
    // With no touches GetTouch(0) is not called, as it would log a message; Vector2(-1) marks the
    // reading instead.
    readings.push_back({Time::FrameCount(), fixed, n, n ? Input::GetTouch(0).position : Vector2(-1)});
  }
};

TEST(Input, FixedStepsAndUpdatesOfAFrameSeeItsTouches) {
  Scene scene("input", true);
  auto clock = std::make_unique<VirtualClock>(0.04);  // two fixed steps of 0.02 s per frame
  Engine engineLoop(std::move(clock), &scene);
  ScriptedInput script;
  InputSystem input(&script);
  engineLoop.AddSystem(&input);
  auto* reader = GameObject::Create("reader")->AddComponent<TouchReader>();

  // Frame 1 presses at x 0, frames 2 and 3 move by 100 / 2 = 50 each, and frame 4 releases at 100.
  // Two fixed steps and one update give three readings a frame.
  script.Drag(0, {0, 0}, {100, 0}, 2);
  engineLoop.RunFrames(4);
  std::vector<std::string> got;
  for (const auto& r : reader->readings)
    got.push_back(std::to_string(r.frame) + (r.fixed ? " fixed " : " update ") + std::to_string(r.count) + " " +
                  std::to_string(static_cast<int>(r.position.x)));
  const std::vector<std::string> expected = {
      "1 fixed 1 0",   "1 fixed 1 0",   "1 update 1 0",    //
      "2 fixed 1 50",  "2 fixed 1 50",  "2 update 1 50",   //
      "3 fixed 1 100", "3 fixed 1 100", "3 update 1 100",  //
      "4 fixed 1 100", "4 fixed 1 100", "4 update 1 100",  // the Ended frame
  };
  EXPECT_EQ(got, expected);
  // An Ended touch lasts a single frame, so the fifth frame reads none.
  engineLoop.RunFrame();
  EXPECT_EQ(reader->readings.back().count, 0);
}

}  // namespace
