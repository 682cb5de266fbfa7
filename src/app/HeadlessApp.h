#pragma once
// Runs the game without a window: null backends, the virtual clock, a fixed number of frames.
#include <iosfwd>

#include "app/CommandLine.h"

class HeadlessApp {
 public:
  explicit HeadlessApp(const LaunchOptions& options) : _options(options) {}
  // Returns the process exit code; the one-line summary goes to out.
  int Run(std::ostream& out);

 private:
  LaunchOptions _options;
};
