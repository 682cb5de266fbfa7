#pragma once
// The settings of one analytics service; its implementation is made on first use and kept.
#include <memory>

#include "platform/scene/ScriptableObject.h"
#include "services/IAnalyticsImplementation.h"

class AnalyticsSettingsBase : public engine::ScriptableObject {
 public:
  IAnalyticsImplementation* Implementation() {
    if (!_implementation) _implementation = NewImplementation();
    return _implementation.get();
  }

 protected:
  virtual std::unique_ptr<IAnalyticsImplementation> NewImplementation() = 0;

 private:
  std::unique_ptr<IAnalyticsImplementation> _implementation;
};
