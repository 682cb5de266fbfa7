#pragma once
// Settings of the product-analytics service. The SDK key is a setting like any other (empty
// here: the local service needs none) and is never written to the log.
#include <string>

#include "services/AnalyticsSettingsBase.h"
#include "services/AppmetricaAnalyticsImplementation.h"

class AppmetricaAnalyticsSettings : public AnalyticsSettingsBase {
  ENGINE_TYPE(AppmetricaAnalyticsSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::string ApiKey;
  AppmetricaAnalyticsOptions Options;

 protected:
  std::unique_ptr<IAnalyticsImplementation> NewImplementation() override;
};
