#pragma once
// The window's mouse and touch screen as a source of pointer events. The left mouse button
// is finger 0: pressing it puts the finger down, moving while it is held moves it, releasing
// lifts it. Touch-screen fingers take the lowest free finger numbers. SDL counts y from the
// top of the window in window units; the game counts pixels from the bottom-left corner, so
// positions are flipped and scaled to the drawable size (which differs on high-density
// screens). The mouse events SDL makes up for touches, and the touches it makes up for the
// mouse, are left out so nothing is pressed twice.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/InputSource.h"

union SDL_Event;

class SdlPointerInput final : public engine::InputSource {
 public:
  // The window's size in window units and its drawable size in pixels.
  void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // True when the event was a pointer event of ours.
  bool Handle(const SDL_Event& event);
  // Lifts every finger that is down (the window lost focus): they end as canceled.
  void CancelAll();

  void Poll(std::vector<engine::PointerEvent>& out) override;

  // The virtual finger, in game pixels (from the bottom-left corner). Down is refused while
  // it is already down.
  bool VirtualDown(engine::Vector2 at);
  void VirtualMove(engine::Vector2 at);
  void VirtualUp();
  bool VirtualIsDown() const { return _virtualFinger >= 0; }
  engine::Vector2 VirtualPosition() const { return _virtualPosition; }
  // A tap by a finger of its own, pressed and lifted at once: the game sees it begin on one
  // frame and end on the next, as any quick tap.
  void VirtualTap(engine::Vector2 at);

  int PixelWidth() const { return _pixelWidth; }
  int PixelHeight() const { return _pixelHeight; }

 private:
  engine::Vector2 FromWindow(float x, float y) const;
  engine::Vector2 FromTouch(float x, float y) const;
  int FreeFinger() const;
  bool FingerInUse(int finger) const;

  int _windowWidth = 1, _windowHeight = 1;
  int _pixelWidth = 1, _pixelHeight = 1;
  bool _mouseDown = false;
  engine::Vector2 _mousePosition{0.f};
  // SDL's finger ids to ours, with where each was last.
  struct Finger {
    int id;
    engine::Vector2 position;
  };
  std::map<int64_t, Finger> _touches;
  int _virtualFinger = -1;
  engine::Vector2 _virtualPosition{0.f};
  std::vector<engine::PointerEvent> _pending;
};
