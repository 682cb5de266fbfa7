#pragma once
// The attribution service's ids.
#include <string>

#include "platform/scene/ScriptableObject.h"

class AppsFlyerAnalyticsData : public engine::ScriptableObject {
  ENGINE_TYPE(AppsFlyerAnalyticsData)

 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("appsFlyerDevKey", appsFlyerDevKey);
    v("appleAppID", appleAppID);
    v("androidPackageName", androidPackageName);
  }
  // Settings like any other; the key is never written to the log.
  std::string appsFlyerDevKey;
  std::string appleAppID;
  std::string androidPackageName;
};
