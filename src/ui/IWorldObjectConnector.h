#pragma once
// A marker set as its level sees it, whatever its targets are: named by type, started and
// ended with the level.
#include <string>

class IWorldObjectConnector {
 public:
  virtual ~IWorldObjectConnector() = default;
  virtual const std::string& Type() const = 0;
  virtual void Initialize() {}
  virtual void Dispose() {}
};
