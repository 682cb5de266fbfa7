#pragma once
// Reminders on a desktop: while the game runs in the background (its window without
// focus), each reminder that comes due is shown as a log line and reported as received.
// Nothing runs a program or a shell.
#include "retention/MockNotificationRegistrar.h"

class DesktopNotificationRegistrar : public MockNotificationRegistrar {
 public:
  void Tick() override;
  int ShownCount() const { return _shown; }

 private:
  int _shown = 0;
};
