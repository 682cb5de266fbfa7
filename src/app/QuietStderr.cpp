/*
 * Swaps file descriptor 2 itself for /dev/null, so text written past stdio is hidden too; _saved
 * stays -1 when nothing was swapped.
 */
#include "app/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

QuietStderr::QuietStderr(bool quiet) {
  if (!quiet) return;
  std::fflush(stderr);
  const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0) return;
  _saved = ::dup(STDERR_FILENO);
  if (_saved >= 0) ::dup2(sink, STDERR_FILENO);
  ::close(sink);
  if (_saved < 0) return;
  _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) { _held.emplace_back(level, line); });
}

QuietStderr::~QuietStderr() {
  if (_saved < 0) return;
  std::fflush(stderr);
  ::dup2(_saved, STDERR_FILENO);
  ::close(_saved);
  // Set back before the replay, or Write would append to _held while the loop walks it.
  engine::Log::SetSink(std::move(_previous));
  for (const auto& [level, line] : _held) engine::Log::Write(level, line);
}
