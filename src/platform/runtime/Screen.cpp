/*
 * Holds the screen readings in static fields and checks new values before storing them, logging
 * what it refuses or cuts. SetResolution replaces the safe area, so SetSafeArea has to be called
 * after it.
 */
#include "platform/runtime/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {
namespace {
std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}
}  // namespace

void Screen::SetResolution(int width, int height, float dpi) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height) +
               ", keeping " + std::to_string(_width) + "x" + std::to_string(_height));
    // Returns before the dpi is looked at, so a refused size leaves all the readings as they were.
    return;
  }
  _width = width;
  _height = height;
  if (std::isfinite(dpi) && dpi > 0) {
    _dpi = dpi;
  } else {
    Log::Warning("Screen: unknown dpi " + std::to_string(dpi) + ", keeping " + std::to_string(_dpi));
  }
  _safeArea = Bounds();
}

void Screen::SetSafeArea(const Rect& area) {
  Rect screen = Bounds();
  bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                std::isfinite(area.height);
  // NaN has to be caught here: comparisons with it are false, so it would slip past the empty-area
  // test below.
  if (!finite || area.width < 0 || area.height < 0) {
    Log::Error("Screen: refused safe area " + Describe(area) + ", using the whole screen");
    _safeArea = screen;
    return;
  }
  float x0 = std::max(area.xMin(), screen.xMin()), y0 = std::max(area.yMin(), screen.yMin());
  float x1 = std::min(area.xMax(), screen.xMax()), y1 = std::min(area.yMax(), screen.yMax());
  // On a 720 wide screen, an area from x 700 with width 100 is cut to 700..720, width 20; one
  // starting at 720 has nothing left and falls back.
  if (x1 <= x0 || y1 <= y0) {
    Log::Error("Screen: safe area " + Describe(area) + " is not on the screen, using the whole screen");
    _safeArea = screen;
    return;
  }
  Rect clipped(x0, y0, x1 - x0, y1 - y0);
  if (!(clipped == area)) Log::Warning("Screen: safe area " + Describe(area) + " cut to " + Describe(clipped));
  _safeArea = clipped;
}

void Screen::Reset() {
  _width = DefaultWidth;
  _height = DefaultHeight;
  _dpi = DefaultDpi;
  _safeArea = Bounds();
}

}  // namespace engine
