/*
 * Sends each log line either to one process-wide sink or, when none is set, to stderr. LogCapture
 * installs itself as that sink and puts the previous one back when it ends, so nested captures
 * must end in reverse order.
 */
#include "platform/runtime/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& VerboseFlag() {
  static bool verbose = false;
  return verbose;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  std::string line(message);
  // The sink comes before the verbose check, so it receives Info lines even when stderr would drop
  // them.
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  if (level == LogLevel::Info && !VerboseFlag()) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetVerbose(bool verbose) { VerboseFlag() = verbose; }
bool Log::Verbose() { return VerboseFlag(); }

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel, const std::string& line) {
    _text += line;
    _text += '\n';
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(std::string_view part) const {
  int count = 0;
  // Continues after each match, so matches do not overlap: "aa" counts once in "aaa".
  for (size_t pos = _text.find(part); pos != std::string::npos; pos = _text.find(part, pos + part.size())) ++count;
  return count;
}

}  // namespace engine
