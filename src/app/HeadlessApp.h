#pragma once
// Runs the game without a window: null backends, the virtual clock, a fixed number of frames.
#include <functional>
#include <iosfwd>

#include "app/CommandLine.h"

class GameSession;

class HeadlessApp {
 public:
  // Plays a started session; the default runs the frames of the options (DefaultFrames when unset).
  using Play = std::function<void(GameSession&)>;

  explicit HeadlessApp(const LaunchOptions& options) : _options(options) {}
  // Returns the process exit code; the one-line summary goes to out.
  int Run(std::ostream& out, const Play& play = nullptr);

 private:
  LaunchOptions _options;
};
