/*
 * Walks the scheduled reminders while the game is out of focus, showing those that are due and
 * then rescheduling or removing them. A late repeating reminder shows once per Tick until its date
 * has caught up.
 */
#include "retention/DesktopNotificationRegistrar.h"

#include <utility>

#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Log.h"

DesktopNotificationRegistrar::DesktopNotificationRegistrar(std::unique_ptr<engine::DesktopNotifier> notifier)
    : _notifier(std::move(notifier)) {}

void DesktopNotificationRegistrar::Tick() {
  if (focused || scheduled.empty()) return;
  const auto now = engine::DeviceClock::Now();
  for (size_t i = 0; i < scheduled.size();) {
    Scheduled& entry = scheduled[i];
    if (entry.time.FireDate > now) {
      ++i;
      continue;
    }
    engine::Log::Warning("reminder: " + entry.info.Title + " - " + entry.info.Body);
    if (_notifier) _notifier->Notify(entry.info.Title, entry.info.Body);
    ++_shown;
    // Copied because erasing the entry below ends the life of the reference.
    const std::string category = entry.info.CategoryIdentifier;
    const std::string data = entry.info.Data;
    // A count of 3 with an interval shows three times; without an interval the entry goes after
    // one showing. After an erase, i stays put because the next entry has moved into its place.
    if (--entry.time.TimesToShowCount > 0 && entry.time.RepeatInterval.count() > 0) {
      entry.time.FireDate += entry.time.RepeatInterval;
      ++i;
    } else {
      scheduled.erase(scheduled.begin() + static_cast<long>(i));
    }
    RuntimePushDetected.Invoke(category, data);
  }
}
