/*
 * Picks a level of this location from the saved level index and passes refreshes down to its
 * levels.
 */
#include "levels/CommonLocationInfo.h"

#include "levels/StatisticsManager.h"
#include "utils/ListUtills.h"

CommonLevelInfo* CommonLocationInfo::CurrentLevel() {
  return LevelByIndex(StatisticsManager::Instance()->CurrentLocationLevelIndex());
}

CommonLevel* CommonLocationInfo::CurrentLevelTemplate() {
  CommonLevelInfo* level = CurrentLevel();
  return level ? level->LevelTemplate() : nullptr;
}

CommonLevelInfo* CommonLocationInfo::LevelByIndex(int index) {
  if (LevelInfos.empty()) return nullptr;
  // The pointer leads into LevelInfos, so it goes stale if the vector reallocates. With four
  // levels, index 5 gives entry 1.
  return &LevelInfos[static_cast<size_t>(ListUtills::ClampIndexByRemainder(LevelInfos, index))];
}

void CommonLocationInfo::Refresh(bool isForce) {
  for (CommonLevelInfo& level : LevelInfos) level.Refresh(isForce);
}
