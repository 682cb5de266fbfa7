/*
 * Turns the saved location and level indices into catalogue entries: StatisticsManager supplies
 * the numbers and LocationCatalogue the index rules. The returned pointers lead into the two
 * location vectors, so they hold only while those vectors are not resized.
 */
#include "levels/LocationsSettings.h"

#include "levels/StatisticsManager.h"
#include "levels/LevelBase.h"
#include "levels/LocationCatalogue.h"
#include "platform/scene/ComponentLog.h"
#include "utils/ListUtills.h"

using GameCatalogue = LocationCatalogue<LocationInfo>;

void LocationsSettings::Reflect(engine::Visitor& v) {
  v("_tutorialLocationInfos", _tutorialLocationInfos);
  v("_locationInfos", _locationInfos);
}

LocationInfo* LocationsSettings::CurrentLocation() {
  return LocationByIndex(StatisticsManager::Instance()->CurrentLocationIndex());
}

LocationInfo* LocationsSettings::NextLocation() {
  // Only looks ahead; the saved index stays as it is. After the last regular location comes the
  // first regular one, not the tutorials.
  return LocationByIndex(StatisticsManager::Instance()->CurrentLocationIndex() + 1);
}

LevelInfo* LocationsSettings::CurrentLevelInfo() {
  return LevelByIndex(StatisticsManager::Instance()->CurrentLocationLevelIndex());
}

bool LocationsSettings::IsTutorialSequence() const {
  return IsTutorialIndex(StatisticsManager::Instance()->CurrentLocationIndex());
}

int LocationsSettings::LevelsCount() {
  // Counted on the first call and kept, so later changes to the lists do not alter the result.
  if (!_levelsCount) _levelsCount = GameCatalogue::LevelsCount(_tutorialLocationInfos, _locationInfos);
  return *_levelsCount;
}

bool LocationsSettings::IsTutorialIndex(int index) const {
  return GameCatalogue::IsTutorialIndex(_tutorialLocationInfos, index);
}

LocationInfo* LocationsSettings::LocationByIndex(int index) {
  // With 2 tutorials and 3 regular locations, index 1 is the second tutorial; index 6 becomes 6 -
  // 2 = 4 and folds to 4 % 3 = 1, the second regular location.
  LocationInfo* location = GameCatalogue::LocationByIndex(_tutorialLocationInfos, _locationInfos, index);
  if (!location) engine::ComponentLog::Error(*this, "has no regular location for index " + std::to_string(index));
  return location;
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
  return GameCatalogue::LevelIndexInLocation(list, location, level, isFounded);
}

int LocationsSettings::LevelNumber(const LocationInfo* location, const LevelInfo* level) const {
  // Entries are matched by address, so both pointers must lead into these lists, not to copies.
  // After 3 tutorial levels, the second level of the first regular location is number 5.
  return GameCatalogue::LevelNumber(_tutorialLocationInfos, _locationInfos, location, level);
}

LevelInfo* LocationsSettings::LevelInfoByName(const std::string& levelName, LocationInfo*& location) {
  location = nullptr;
  for (LocationInfo& entry : _locationInfos)
    for (LevelInfo& level : entry.LocationLevels) {
      // This fetches a template that is not cached yet, so a search can load every regular
      // template up to the match.
      LevelBase* levelTemplate = level.LevelTemplate();
      if (levelTemplate && levelTemplate->LevelName() == levelName) {
        location = &entry;
        return &level;
      }
    }
  return nullptr;
}
