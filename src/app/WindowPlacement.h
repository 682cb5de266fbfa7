#pragma once
// Where the window was and how big, kept in the preferences store from one run to the next.
// Only a windowed window is kept (not a full-screen one), and a kept place that no display
// shows any more (a monitor unplugged) is given up for a centred window of the kept size,
// shrunk to fit.
#include <optional>
#include <vector>

namespace engine {
class PrefsStore;
}

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
 public:
  static constexpr const char* XKey = "window_x";
  static constexpr const char* YKey = "window_y";
  static constexpr const char* WidthKey = "window_width";
  static constexpr const char* HeightKey = "window_height";
  // A kept side smaller than this is not a window anyone meant.
  static constexpr int MinimumSide = 64;

  // The place of the last run, or empty when none was kept (or it is not usable).
  static std::optional<WindowRect> Load(engine::PrefsStore& prefs);
  static void Save(engine::PrefsStore& prefs, const WindowRect& rect);

  // The kept place on today's displays (their usable areas): the size shrunk to fit the
  // display under the window's centre; no position (centre it) when no display is under it.
  struct Fitted {
    int width = 0;
    int height = 0;
    std::optional<int> x, y;
  };
  static Fitted Fit(const WindowRect& kept, const std::vector<WindowRect>& displays);
};
