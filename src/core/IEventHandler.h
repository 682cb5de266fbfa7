#pragma once
// Receives string-keyed messages of the event bus.
#include <any>
#include <string>
#include <vector>

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) = 0;
};
