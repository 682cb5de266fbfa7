#pragma once
// The console logger of development runs: each event as an information line of the log
// (shown with --verbose), one line per parameter in the order they were added.
#include "services/IAnalyticsImplementation.h"

class EditorAnalyticsImplementation final : public IAnalyticsImplementation {
 public:
  AnalyticsType Type() const override { return AnalyticsType::Editor; }
  void Initialize() override {}
  void SendEvent(const std::string& eventName) override;
  void SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary) override;
  void ForceSendAll() override {}

  // The log text of an event with parameters.
  static std::string Describe(const std::string& eventName, const AnalyticsParameters& dictionary);
};
