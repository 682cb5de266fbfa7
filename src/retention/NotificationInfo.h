#pragma once
// One reminder's texts and category, as the notification service shows it.
#include <string>

struct NotificationInfo {
  std::string NotificationId;
  std::string Title;
  std::string Subtitle;
  std::string Body;
  std::string CategoryIdentifier;
  std::string Data;
  bool ShowBadge = false;
  std::string ChannelName;
  std::string ChannelDescription;
  std::string LargeIconId;
  std::string SmallIconId;
};
