#pragma once
// The reminder categories of the game, looked up by category.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"
#include "retention/NotificationData.h"
#include "retention/NotificationInfo.h"

class NotificationDataProvider {
 public:
  void Reflect(engine::Visitor& v) { v("localCategories", localCategories); }

  void Initialize();
  // The first category's info; an empty info (and a warning) for an unknown category.
  NotificationInfo GetNotificationInfo(const std::string& categoryId) const;
  const std::vector<NotificationInfo>& LocalCategoriesInfo() const { return _localCategoriesInfo; }

  std::vector<engine::Ref<NotificationData>> localCategories;

 private:
  std::vector<NotificationInfo> _localCategoriesInfo;
};
