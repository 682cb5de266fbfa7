#pragma once
// The attribution service of this build: the deep link the game was opened with (the
// command line's) is reported once the service starts, a frame later, as an attribution
// SDK reports its callbacks. Only a link that names a key counts as found.
#include <string>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "services/AppsFlyerAnalyticsData.h"

class AppsFlyerAnalytics : public SingletonComponent<AppsFlyerAnalytics> {
  ENGINE_TYPE(AppsFlyerAnalytics)

 public:
  void Reflect(engine::Visitor& v) override;

  // The link the game was opened with, set by the front end before start-up.
  static void SetLaunchDeepLink(std::string link);
  void InitializeSdk();
  bool IsStarted() const { return _started; }

  static inline Event<const std::string&> OnDeepLinkFetch;

 private:
  void DeliverDeepLink();

  engine::Ref<AppsFlyerAnalyticsData> data;
  bool _started = false;
};
