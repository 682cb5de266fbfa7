#pragma once
// The engine's log. Lines go to stderr; a test can capture them through a sink.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink (an empty sink restores stderr) and returns the previous one.
  static Sink SetSink(Sink sink);
  // Info lines are dropped unless verbose; warnings and errors always pass.
  static void SetVerbose(bool verbose);
  static bool Verbose();
};

// Captures every line written while it lives; used by tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& Text() const { return _text; }
  bool Contains(std::string_view part) const { return _text.find(part) != std::string::npos; }
  int Count(std::string_view part) const;
  void Clear() { _text.clear(); }

 private:
  std::string _text;
  Log::Sink _previous;
};

}  // namespace engine
