#pragma once
// The device screen as game code sees it: size in pixels, density and the safe area (the
// part not covered by notches or rounded corners). Coordinates have their origin at the
// bottom-left corner, like touch positions. The window front end is the only writer in the
// game; tests set their own values and call Reset() afterwards.
#include "platform/math/Rect.h"

namespace engine {

class Screen {
 public:
  // A portrait phone until the front end says otherwise.
  static constexpr int DefaultWidth = 720;
  static constexpr int DefaultHeight = 1280;
  static constexpr float DefaultDpi = 320.f;

  static int Width() { return _width; }
  static int Height() { return _height; }
  static float Dpi() { return _dpi; }
  // A new size also resets the safe area to the whole screen; the front end sets the insets
  // after it. A size that is not positive is refused; a dpi that is not positive keeps the
  // previous dpi.
  static void SetResolution(int width, int height, float dpi);

  static Rect SafeArea() { return _safeArea; }
  // The part outside the screen is cut off; an area with nothing left on screen falls back
  // to the whole screen.
  static void SetSafeArea(const Rect& area);

  static Rect Bounds() { return Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)); }
  // Back to the defaults above.
  static void Reset();

 private:
  static inline int _width = DefaultWidth;
  static inline int _height = DefaultHeight;
  static inline float _dpi = DefaultDpi;
  static inline Rect _safeArea{0, 0, static_cast<float>(DefaultWidth), static_cast<float>(DefaultHeight)};
};

}  // namespace engine
