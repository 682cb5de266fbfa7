/*
 * Supplies the analytics base with a log-writing service; every call makes a new one, owned by the
 * caller.
 */
#pragma once
#include "services/AnalyticsSettingsBase.h"
#include "services/EditorAnalyticsImplementation.h"

class EditorAnalyticsSettings : public AnalyticsSettingsBase {
  ENGINE_TYPE(EditorAnalyticsSettings)

 protected:
  std::unique_ptr<IAnalyticsImplementation> NewImplementation() override {
    return std::make_unique<EditorAnalyticsImplementation>();
  }
};
