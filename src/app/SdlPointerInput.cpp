/*
 * Merges the mouse, touches and one virtual finger into a single stream of pointer events with
 * small finger numbers. Each source queues into _pending in order of arrival, and Poll() hands the
 * batch over. Positions are in pixels with y counted up from the bottom, so SDL's downward y is
 * flipped on the way in. A number belongs to one holder at a time, which is why new touches and
 * virtual presses ask FreeFinger() first.
 */
#include "app/SdlPointerInput.h"

#include <SDL.h>

#include <algorithm>

using engine::PointerEvent;
using engine::Vector2;

// Sizes are kept at 1 or more because FromWindow() divides by the window's.
void SdlPointerInput::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  _windowWidth = std::max(windowWidth, 1);
  _windowHeight = std::max(windowHeight, 1);
  _pixelWidth = std::max(pixelWidth, 1);
  _pixelHeight = std::max(pixelHeight, 1);
}

// Window units can be coarser than pixels: with a 270 x 480 window of 540 x 960 pixels, (100, 50)
// becomes (200, 860).
Vector2 SdlPointerInput::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
  const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
  return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

// SDL gives touches as fractions of the window: on 540 x 960 pixels, (0.5, 0.25) becomes (270,
// 720).
Vector2 SdlPointerInput::FromTouch(float x, float y) const {
  return {x * static_cast<float>(_pixelWidth), (1.f - y) * static_cast<float>(_pixelHeight)};
}

bool SdlPointerInput::FingerInUse(int finger) const {
  if (finger == 0 && _mouseDown) return true;
  if (finger == _virtualFinger) return true;
  for (const auto& [sdlId, f] : _touches)
    if (f.id == finger) return true;
  return false;
}

// The lowest number not in use: with 0 and 2 held it gives 1.
int SdlPointerInput::FreeFinger() const {
  int finger = 0;
  while (FingerInUse(finger)) ++finger;
  return finger;
}

bool SdlPointerInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // SDL can also report a touch as a mouse event; taking both would press twice. The finger
      // events below skip the reverse case.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      const Vector2 at = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A touch already holds finger 0; the mouse waits for it.
        if (_mouseDown || FingerInUse(0)) return true;
        _mouseDown = true;
        _mousePosition = at;
        _pending.push_back(PointerEvent::Down(0, at));
      } else if (_mouseDown) {
        // A press that was turned away left _mouseDown false, so its release queues nothing.
        _mouseDown = false;
        _pending.push_back(PointerEvent::Up(0, at));
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return false;
      if (!_mouseDown) return true;  // hovering moves no finger
      _mousePosition = FromWindow(static_cast<float>(m.x), static_cast<float>(m.y));
      _pending.push_back(PointerEvent::Move(0, _mousePosition));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = event.tfinger;
      if (t.touchId == SDL_MOUSE_TOUCHID) return false;
      const Vector2 at = FromTouch(t.x, t.y);
      auto it = _touches.find(t.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (it != _touches.end()) return true;  // already down
        const int id = FreeFinger();
        _touches.emplace(t.fingerId, Finger{id, at});
        _pending.push_back(PointerEvent::Down(id, at));
      } else if (it != _touches.end()) {
        it->second.position = at;
        if (event.type == SDL_FINGERMOTION) {
          _pending.push_back(PointerEvent::Move(it->second.id, at));
        } else {
          _pending.push_back(PointerEvent::Up(it->second.id, at));
          _touches.erase(it);
        }
      }
      return true;
    }
    default:
      return false;
  }
}

// Queues a cancel at each finger's last known position and forgets the finger; later motion or
// release of a cancelled touch finds no entry and is ignored.
void SdlPointerInput::CancelAll() {
  if (_mouseDown) _pending.push_back(PointerEvent::Cancel(0, _mousePosition));
  _mouseDown = false;
  for (const auto& [sdlId, f] : _touches) _pending.push_back(PointerEvent::Cancel(f.id, f.position));
  _touches.clear();
  if (_virtualFinger >= 0) _pending.push_back(PointerEvent::Cancel(_virtualFinger, _virtualPosition));
  _virtualFinger = -1;
}

bool SdlPointerInput::VirtualDown(Vector2 at) {
  if (_virtualFinger >= 0) return false;
  _virtualFinger = FreeFinger();
  _virtualPosition = at;
  _pending.push_back(PointerEvent::Down(_virtualFinger, at));
  return true;
}

// An unchanged position queues nothing, so a finger held still adds no events.
void SdlPointerInput::VirtualMove(Vector2 at) {
  if (_virtualFinger < 0 || at == _virtualPosition) return;
  _virtualPosition = at;
  _pending.push_back(PointerEvent::Move(_virtualFinger, at));
}

void SdlPointerInput::VirtualUp() {
  if (_virtualFinger < 0) return;
  _pending.push_back(PointerEvent::Up(_virtualFinger, _virtualPosition));
  _virtualFinger = -1;
}

// Leaves _virtualFinger alone: while steering holds finger 0, the tap goes out as finger 1.
void SdlPointerInput::VirtualTap(Vector2 at) {
  const int finger = FreeFinger();
  _pending.push_back(PointerEvent::Down(finger, at));
  _pending.push_back(PointerEvent::Up(finger, at));
}

// Appends, keeping what the caller's list already holds, and hands each event over once.
void SdlPointerInput::Poll(std::vector<PointerEvent>& out) {
  out.insert(out.end(), _pending.begin(), _pending.end());
  _pending.clear();
}
