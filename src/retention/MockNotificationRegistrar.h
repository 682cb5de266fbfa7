#pragma once
// The stand-in for runs without a desktop (headless, tests): it keeps what was scheduled,
// per category, and shows nothing.
#include <string>
#include <vector>

#include "retention/INotificationRegistrar.h"

class MockNotificationRegistrar : public INotificationRegistrar {
 public:
  struct Scheduled {
    NotificationInfo info;
    NotificationTimeInfo time;
  };

  void Initialize() override {}
  void Dispose() override { scheduled.clear(); }
  void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) override;
  void ResetCategory(const std::string& categoryId) override;
  void OnApplicationFocused(bool focus) override { focused = focus; }
  void CheckAppLaunchFromPush() override {}

  std::vector<Scheduled> scheduled;
  bool focused = true;
};
