/*
 * Keeps notifications in memory in the order they were registered, duplicates included; resetting
 * a category drops each entry with exactly that identifier.
 */
#include "retention/MockNotificationRegistrar.h"

#include <algorithm>

void MockNotificationRegistrar::RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) {
  scheduled.push_back({info, timeInfo});
}

void MockNotificationRegistrar::ResetCategory(const std::string& categoryId) {
  std::erase_if(scheduled, [&](const Scheduled& s) { return s.info.CategoryIdentifier == categoryId; });
}
