#pragma once
// Reminders on a desktop: while the game runs in the background (its window without
// focus), each reminder that comes due is shown through the desktop's notification service
// (when it was given one), logged, and reported as received. Nothing runs a program or a
// shell.
#include <memory>

#include "platform/notify/DesktopNotifier.h"
#include "retention/MockNotificationRegistrar.h"

class DesktopNotificationRegistrar : public MockNotificationRegistrar {
 public:
  // Without a notifier the reminders are only logged.
  explicit DesktopNotificationRegistrar(std::unique_ptr<engine::DesktopNotifier> notifier = nullptr);

  void Tick() override;
  int ShownCount() const { return _shown; }

 private:
  std::unique_ptr<engine::DesktopNotifier> _notifier;
  int _shown = 0;
};
