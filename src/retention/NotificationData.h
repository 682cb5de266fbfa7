/*
 * Holds one notification's authored fields as an asset, which GetInfo turns into a
 * NotificationInfo that no longer depends on it.
 */
#pragma once
// The authored texts of one reminder category.
#include <string>

#include "platform/scene/ScriptableObject.h"
#include "retention/NotificationInfo.h"

class NotificationData : public engine::ScriptableObject {
  ENGINE_TYPE(NotificationData)

 public:
  void Reflect(engine::Visitor& v) override;
  NotificationInfo GetInfo() const;

  std::string notificationId, title, subtitle, body, categoryIdentifier, data;
  bool showBadge = false;
  std::string channelName, channelDescription, largeIconId, smallIconId;
};
