#pragma once
// The game in a window: a portrait, resizable SDL window with an OpenGL 3.3 core context
// (vertical sync, --fps holds it lower, --fullscreen fills the screen), where it was last
// time, the system clock, the sound device (SDL's silent driver when there is none), the
// mouse and touch screen as fingers, the keyboard and game controllers through a virtual
// finger, typed text and editing keys for the interface. The screen size follows the window.
// Back (Escape) with nothing to close pauses a match and ends the run from the menu; closing
// the window ends it too, the usual way (the pause notice, when services save, then quit).
#include <iosfwd>

#include "app/CommandLine.h"

class WindowApp {
 public:
  // The window's size when the display has room for it.
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;

  explicit WindowApp(const LaunchOptions& options) : _options(options) {}
  // Returns the exit code: 0 after a normal end, 1 when the game cannot start, 2 when no
  // window can be opened (no display, no OpenGL 3.3); the summary line goes to out.
  int Run(std::ostream& out);

 private:
  LaunchOptions _options;
};
