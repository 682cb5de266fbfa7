/*
 * Copies the authored categories into plain infos and searches those; edits to an asset show only
 * after another Initialize.
 */
#include "retention/NotificationDataProvider.h"

#include "platform/runtime/Log.h"

void NotificationDataProvider::Initialize() {
  // Clearing first keeps a repeated call from listing the categories twice.
  _localCategoriesInfo.clear();
  for (const auto& ref : localCategories)
    if (const NotificationData* data = ref.Get()) _localCategoriesInfo.push_back(data->GetInfo());
}

NotificationInfo NotificationDataProvider::GetNotificationInfo(const std::string& categoryId) const {
  for (const NotificationInfo& info : _localCategoriesInfo)
    if (info.CategoryIdentifier == categoryId) return info;
  engine::Log::Warning("Trying to find category: " + categoryId + " that doesn't exist in config");
  return {};
}
