/*
 * Exposes the authored notification fields to the visitor and copies them into a plain
 * NotificationInfo.
 */
#include "retention/NotificationData.h"

void NotificationData::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("notificationId", notificationId);
  v("title", title);
  v("subtitle", subtitle);
  v("body", body);
  v("categoryIdentifier", categoryIdentifier);
  v("data", data);
  v("showBadge", showBadge);
  v("channelName", channelName);
  v("channelDescription", channelDescription);
  v("largeIconId", largeIconId);
  v("smallIconId", smallIconId);
}

NotificationInfo NotificationData::GetInfo() const {
  // The values are matched by position, so their order must follow NotificationInfo's declaration;
  // two swapped strings would still compile.
  return {notificationId, title,       subtitle,           body,        categoryIdentifier, data,
          showBadge,      channelName, channelDescription, largeIconId, smallIconId};
}
