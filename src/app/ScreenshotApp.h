#pragma once
// Plays the game like the headless front end (the virtual clock, null audio, no window and
// no X server) but draws every frame with the OpenGL renderer into an offscreen EGL
// framebuffer, then saves the last frame as a PNG picture.
#include <functional>
#include <iosfwd>

#include "app/CommandLine.h"

class GameSession;

class ScreenshotApp {
 public:
  // A portrait phone screen.
  static constexpr PixelSize DefaultSize{540, 960};

  // Plays a started session; the default runs the frames of the options (DefaultFrames
  // when unset). A scripted player plugs in here.
  using Play = std::function<void(GameSession&)>;

  explicit ScreenshotApp(const LaunchOptions& options) : _options(options) {}
  // Returns the exit code: 0 with the picture written, 1 when the offscreen context cannot
  // be made, the game cannot start or the file cannot be written (one line on stderr each).
  // The summary and the picture's name go to out.
  int Run(std::ostream& out, const Play& play = nullptr);

 private:
  LaunchOptions _options;
};
