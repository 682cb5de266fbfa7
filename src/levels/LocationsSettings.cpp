#include "levels/LocationsSettings.h"

#include "levels/StatisticsManager.h"
#include "levels/LevelBase.h"
#include "platform/scene/ComponentLog.h"
#include "utils/ListUtills.h"

void LocationsSettings::Reflect(engine::Visitor& v) {
  v("_tutorialLocationInfos", _tutorialLocationInfos);
  v("_locationInfos", _locationInfos);
}

LocationInfo* LocationsSettings::CurrentLocation() {
  return LocationByIndex(StatisticsManager::Instance()->CurrentLocationIndex());
}

LocationInfo* LocationsSettings::NextLocation() {
  return LocationByIndex(StatisticsManager::Instance()->CurrentLocationIndex() + 1);
}

LevelInfo* LocationsSettings::CurrentLevelInfo() {
  return LevelByIndex(StatisticsManager::Instance()->CurrentLocationLevelIndex());
}

bool LocationsSettings::IsTutorialSequence() const {
  return IsTutorialIndex(StatisticsManager::Instance()->CurrentLocationIndex());
}

int LocationsSettings::LevelsCount() {
  if (!_levelsCount) {
    int count = 0;
    for (const auto* list : {&_tutorialLocationInfos, &_locationInfos})
      for (const LocationInfo& location : *list) count += static_cast<int>(location.LocationLevels.size());
    _levelsCount = count;
  }
  return *_levelsCount;
}

bool LocationsSettings::IsTutorialIndex(int index) const {
  // Saved indices are never negative; a broken one folds into the regular list.
  return index >= 0 && index < static_cast<int>(_tutorialLocationInfos.size());
}

LocationInfo* LocationsSettings::LocationByIndex(int index) {
  if (IsTutorialIndex(index)) return &_tutorialLocationInfos[static_cast<size_t>(index)];
  if (_locationInfos.empty()) {
    engine::ComponentLog::Error(*this, "has no regular location for index " + std::to_string(index));
    return nullptr;
  }
  const int regular = ListUtills::ClampIndexByRemainder(_locationInfos, index - static_cast<int>(_tutorialLocationInfos.size()));
  return &_locationInfos[static_cast<size_t>(regular)];
}

LevelInfo* LocationsSettings::LevelByIndex(int index) {
  LocationInfo* location = CurrentLocation();
  if (!location || location->LocationLevels.empty()) {
    engine::ComponentLog::Error(*this, "the current location has no levels");
    return nullptr;
  }
  return &location->LocationLevels[static_cast<size_t>(ListUtills::ClampIndexByRemainder(location->LocationLevels, index))];
}

int LocationsSettings::LevelIndexInLocation(const std::vector<LocationInfo>& list, const LocationInfo* location,
                                            const LevelInfo* level, bool& isFounded) {
  isFounded = false;
  int index = 0;
  for (const LocationInfo& entry : list) {
    if (&entry != location) {
      index += static_cast<int>(entry.LocationLevels.size());
      continue;
    }
    for (const LevelInfo& candidate : entry.LocationLevels) {
      if (&candidate == level) {
        isFounded = true;
        break;
      }
      ++index;
    }
    break;
  }
  return index;
}

int LocationsSettings::LevelNumber(const LocationInfo* location, const LevelInfo* level) const {
  bool isFounded = false;
  const int tutorial = LevelIndexInLocation(_tutorialLocationInfos, location, level, isFounded);
  if (isFounded) return tutorial + 1;
  return tutorial + LevelIndexInLocation(_locationInfos, location, level, isFounded) + 1;
}

LevelInfo* LocationsSettings::LevelInfoByName(const std::string& levelName, LocationInfo*& location) {
  location = nullptr;
  for (LocationInfo& entry : _locationInfos)
    for (LevelInfo& level : entry.LocationLevels) {
      LevelBase* levelTemplate = level.LevelTemplate();
      if (levelTemplate && levelTemplate->LevelName() == levelName) {
        location = &entry;
        return &level;
      }
    }
  return nullptr;
}
