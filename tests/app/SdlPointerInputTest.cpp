/*
 * Feeds hand-made SDL events to the pointer input and compares the finger events it queues.
 * Mouse() and Finger() build the events, Handle() takes them in and Drain() empties the queue for
 * the comparison. SetWindowSize() comes first in each test, since positions are worked out from
 * the window's size. Mouse positions arrive in window units and touch positions as fractions from
 * 0 to 1, both counted from the top, while the results are drawable pixels counted from the
 * bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/SdlPointerInput.h"

using engine::PointerEvent;
using engine::Vector2;

namespace {

// Motion and button events live in different members of SDL's union, so the type decides which one
// is filled; button is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

std::vector<PointerEvent> Drain(SdlPointerInput& input) {
  std::vector<PointerEvent> out;
  input.Poll(out);
  return out;
}

TEST(SdlPointerInputTest, TheLeftButtonIsFingerZeroWithYCountedFromTheBottom) {
  SdlPointerInput input;
  input.SetWindowSize(540, 960, 540, 960);
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5)));  // hovering moves no finger
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 160)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 120, 100)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 60)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 10, 10)));
  // Handle() answers whether it took the event: the right button is refused, while hovering is
  // taken yet queues nothing.
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT)));
  // The window is 960 high, so y becomes 960 - 160 = 800, then 960 - 100 = 860 and 960 - 60 = 900.
  EXPECT_EQ(Drain(input), (std::vector<PointerEvent>{PointerEvent::Down(0, {100, 800}), PointerEvent::Move(0, {120, 860}),
                                                     PointerEvent::Up(0, {130, 900})}));
  EXPECT_TRUE(Drain(input).empty()) << "each event is handed over once";
}

TEST(SdlPointerInputTest, HighDensityWindowsCountDrawablePixels) {
  SdlPointerInput input;
  input.SetWindowSize(540, 960, 1080, 1920);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240));
  input.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  // The drawable is twice the window, so the mouse gives 270 * 2 = 540 and (960 - 240) * 2 = 1440.
  // The touch scales straight to the drawable: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(Drain(input), (std::vector<PointerEvent>{PointerEvent::Down(0, {540, 1440}), PointerEvent::Down(1, {270, 480})}));
}

TEST(SdlPointerInputTest, TouchFingersTakeTheLowestFreeNumbers) {
  SdlPointerInput input;
  input.SetWindowSize(100, 200, 100, 200);
  input.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  input.Handle(Finger(SDL_FINGERDOWN, 9002, 0.1f, 0.1f));
  input.Handle(Finger(SDL_FINGERMOTION, 9001, 0.625f, 0.5f));
  input.Handle(Finger(SDL_FINGERUP, 9001, 0.75f, 0.5f));
  input.Handle(Finger(SDL_FINGERDOWN, 9003, 0.2f, 0.2f));  // takes the freed 0
  input.Handle(Finger(SDL_FINGERMOTION, 4242, 0.2f, 0.2f));  // never went down
  // The mouse cannot press finger 0 while a touch holds it.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 1, 1));
  // Here x is the fraction of 100 and y is (1 - fraction) * 200, so 0.625 gives 62.5 and 0.1 from
  // the top gives 180.
  EXPECT_EQ(Drain(input), (std::vector<PointerEvent>{
                              PointerEvent::Down(0, {50, 100}), PointerEvent::Down(1, {10, 180}),
                              PointerEvent::Move(0, {62.5f, 100}), PointerEvent::Up(0, {75, 100}),
                              PointerEvent::Down(0, {20, 160})}));
}

TEST(SdlPointerInputTest, EventsSdlMakesUpForTheOtherDeviceAreLeftOut) {
  SdlPointerInput input;
  input.SetWindowSize(100, 100, 100, 100);
  // SDL_TOUCH_MOUSEID marks mouse events SDL derives from touches, and SDL_MOUSE_TOUCHID marks
  // touches derived from the mouse; taking them would count one press twice.
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(input.Handle(key));
  EXPECT_TRUE(Drain(input).empty());
}

TEST(SdlPointerInputTest, LosingFocusCancelsEveryFingerThatIsDown) {
  SdlPointerInput input;
  input.SetWindowSize(100, 100, 100, 100);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  // Clears the two presses so that only what follows is compared.
  Drain(input);
  input.CancelAll();
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20));  // the release after the cancel is nothing
  input.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  // A cancel carries the finger's last position: y is 100 - 20 = 80 for the mouse and the middle
  // for the touch.
  EXPECT_EQ(Drain(input), (std::vector<PointerEvent>{PointerEvent::Cancel(0, {10, 80}), PointerEvent::Cancel(1, {50, 50})}));
}

}  // namespace
