#pragma once
// The device's local-notification service: schedules reminders by category and reports a
// start from one or one received while the game runs.
#include <string>

#include "core/Event.h"
#include "retention/NotificationInfo.h"
#include "retention/NotificationTimeInfo.h"

class INotificationRegistrar {
 public:
  virtual ~INotificationRegistrar() = default;

  Event<const std::string&, const std::string&> AppLaunchFromPushDetected;
  Event<const std::string&, const std::string&> RuntimePushDetected;

  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) = 0;
  virtual void ResetCategory(const std::string& categoryId) = 0;
  virtual void OnApplicationFocused(bool focus) = 0;
  virtual void CheckAppLaunchFromPush() = 0;
  // Called every frame; a registrar that shows reminders itself shows the due ones here.
  virtual void Tick() {}
};
