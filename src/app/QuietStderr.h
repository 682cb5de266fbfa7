#pragma once
// Keeps what libraries print on their own (SDL's notes on the environment, the sound
// library's probing of devices it does not find) out of the terminal while it lives: the
// process's standard error goes to /dev/null and comes back when it ends. The game's own log
// lines of that time are held and written then, in order. With `quiet` false (--verbose)
// nothing is hidden or held.
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"

class QuietStderr {
 public:
  explicit QuietStderr(bool quiet);
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int _saved = -1;
  engine::Log::Sink _previous;
  std::vector<std::pair<engine::LogLevel, std::string>> _held;
};
