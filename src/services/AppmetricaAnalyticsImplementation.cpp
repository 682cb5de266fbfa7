#include "services/AppmetricaAnalyticsImplementation.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

#include "platform/runtime/Log.h"
#include "platform/storage/AppendLog.h"
#include "platform/storage/SaveStore.h"

namespace {

// Wall-clock time of the event, UTC, to the millisecond.
std::string Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
  return text;
}

// A run's own id; the game's seeded generator is left alone so play stays the same.
std::string NewSession() {
  std::random_device device;
  char text[20];
  std::snprintf(text, sizeof text, "%08x%08x", device(), device());
  return text;
}

}  // namespace

AppmetricaAnalyticsImplementation::AppmetricaAnalyticsImplementation(AppmetricaAnalyticsOptions options)
    : _options(std::move(options)) {}

AppmetricaAnalyticsImplementation::~AppmetricaAnalyticsImplementation() { ForceSendAll(); }

void AppmetricaAnalyticsImplementation::Initialize() {
  // Only a plain file name: the log stays inside the save folder.
  std::string name = std::filesystem::path(_options.fileName).filename().string();
  if (name.empty() || name == "." || name == ".." || name != _options.fileName) {
    engine::Log::Error("Analytics: the file name '" + _options.fileName + "' is not a plain file name; analytics.jsonl is used");
    name = "analytics.jsonl";
  }
  _log = std::make_unique<engine::AppendLog>(engine::SaveStore::Instance().Directory() / name, static_cast<std::uintmax_t>(std::max(1, _options.maxFileKilobytes)) * 1024,
                                             _options.keptFiles);
  _session = NewSession();
}

void AppmetricaAnalyticsImplementation::Add(const std::string& eventName, const AnalyticsParameters& parameters) {
  AnalyticsParameters line = AnalyticsParameters::object();
  line["name"] = eventName;
  line["parameters"] = parameters;
  line["time"] = Now();
  line["session"] = _session;
  // Broken UTF-8 in a value is replaced rather than thrown on.
  _buffer.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (static_cast<int>(_buffer.size()) >= _options.bufferLimit) ForceSendAll();
}

void AppmetricaAnalyticsImplementation::SendEvent(const std::string& eventName) {
  Add(eventName, AnalyticsParameters::object());
}

void AppmetricaAnalyticsImplementation::SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary) {
  Add(eventName, dictionary.is_object() ? dictionary : AnalyticsParameters::object());
}

void AppmetricaAnalyticsImplementation::ForceSendAll() {
  if (_buffer.empty() || !_log) return;
  std::string error;
  if (_log->Append(_buffer, &error)) {
    _buffer.clear();
    _reportedFailure = false;
    return;
  }
  // Kept for the next flush; one line until a write works again.
  if (!_reportedFailure) engine::Log::Error("Analytics: can't write " + _log->Path().string() + ": " + error);
  _reportedFailure = true;
}
