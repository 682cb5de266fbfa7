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
  std::vector<engine::PointerEvent> _pending;
};
