#pragma once
// One analytics service the manager forwards events to.
#include <string>

#include <nlohmann/json.hpp>

#include "services/AnalyticsType.h"

// Event parameters in the order they were added.
using AnalyticsParameters = nlohmann::ordered_json;

class IAnalyticsImplementation {
 public:
  virtual ~IAnalyticsImplementation() = default;
  virtual AnalyticsType Type() const = 0;
  virtual void Initialize() = 0;
  virtual void SendEvent(const std::string& eventName) = 0;
  virtual void SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary) = 0;
  // Sends (writes) what is buffered now.
  virtual void ForceSendAll() = 0;
};
