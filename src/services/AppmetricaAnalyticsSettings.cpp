/*
 * Maps the asset's field names onto the service options and builds the implementation from them.
 */
#include "services/AppmetricaAnalyticsSettings.h"

void AppmetricaAnalyticsSettings::Reflect(engine::Visitor& v) {
  AnalyticsSettingsBase::Reflect(v);
  v("ApiKey", ApiKey);
  v("FileName", Options.fileName);
  v("MaxFileKilobytes", Options.maxFileKilobytes);
  v("KeptFiles", Options.keptFiles);
  v("BufferLimit", Options.bufferLimit);
}

std::unique_ptr<IAnalyticsImplementation> AppmetricaAnalyticsSettings::NewImplementation() {
  // The options are passed by value, so later edits to this asset don't reach an implementation
  // already made.
  return std::make_unique<AppmetricaAnalyticsImplementation>(Options);
}
