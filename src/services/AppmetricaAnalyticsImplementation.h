#pragma once
// The product-analytics service of this build: events wait in memory and are written, one
// JSON line each ({"name", "parameters", "time", "session"}), to a file in the save folder
// when the game flushes (after level start and finish, when the window loses focus or the
// game pauses) or when the buffer is full. Every write is synced to the disk, so an event
// that was flushed survives a crash; the file is rotated at its size cap.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/IAnalyticsImplementation.h"

namespace engine {
class AppendLog;
}

struct AppmetricaAnalyticsOptions {
  std::string fileName = "analytics.jsonl";
  int maxFileKilobytes = 4096;
  int keptFiles = 2;
  int bufferLimit = 32;
};

class AppmetricaAnalyticsImplementation final : public IAnalyticsImplementation {
 public:
  explicit AppmetricaAnalyticsImplementation(AppmetricaAnalyticsOptions options);
  ~AppmetricaAnalyticsImplementation() override;

  AnalyticsType Type() const override { return AnalyticsType::Appmetrica; }
  void Initialize() override;
  void SendEvent(const std::string& eventName) override;
  void SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary) override;
  void ForceSendAll() override;

  size_t Buffered() const { return _buffer.size(); }
  const std::string& Session() const { return _session; }

 private:
  void Add(const std::string& eventName, const AnalyticsParameters& parameters);

  AppmetricaAnalyticsOptions _options;
  std::unique_ptr<engine::AppendLog> _log;
  std::vector<std::string> _buffer;
  std::string _session;
  bool _reportedFailure = false;
};
