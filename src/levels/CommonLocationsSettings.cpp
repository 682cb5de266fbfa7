/*
 * Turns the saved location and level indices into a location of the catalogue, and answers
 * questions about level counts and numbers. LocationCatalogue does the index and counting work on
 * the tutorial and regular lists; this class adds the saved state, the error messages and the
 * cached count. CurrentLocation both reads and writes the saved position, while NextLocation and
 * IsTutorialSequence only read it.
 */
#include "levels/CommonLocationsSettings.h"

#include "levels/LocationCatalogue.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/ComponentLog.h"
#include "platform/storage/SaveStore.h"

using CommonCatalogue = LocationCatalogue<CommonLocationInfo>;

void CommonLocationsSettings::Reflect(engine::Visitor& v) {
  v("_tutorialLocationInfos", _tutorialLocationInfos);
  v("_locationInfos", _locationInfos);
}

CommonLocationInfo* CommonLocationsSettings::CurrentLocation() {
  StatisticsManager* statistics = StatisticsManager::Instance();
  CommonLocationInfo* location = LocationByIndex(statistics->CurrentLocationIndex());
  // Every location is stepped over at most once: a catalogue of empty locations ends the
  // walk instead of turning forever.
  const size_t steps = _tutorialLocationInfos.size() + _locationInfos.size();
  for (size_t step = 0; location && step <= steps; ++step) {
    // A level index past the end means the location is played through. With three levels, index 2
    // stays here, while index 3 is reset to 0 and the location index goes up by one.
    if (statistics->CurrentLocationLevelIndex() < static_cast<int>(location->LevelInfos.size())) return location;
    {
      // Both keys in one write, so a kill between them can't send the player back.
      engine::SaveStore::Batch batch(engine::SaveStore::Instance());
      statistics->SetCurrentLocationLevelIndex(0);
      statistics->SetCurrentLocationIndex(statistics->CurrentLocationIndex() + 1);
    }
    location = LocationByIndex(statistics->CurrentLocationIndex());
  }
  // A location that is not null here means the walk ran out. It is still returned, and its
  // CurrentLevel() gives null if it has no levels. A null one was already reported by
  // LocationByIndex.
  if (location) engine::ComponentLog::Error(*this, "has no location with levels");
  return location;
}

CommonLocationInfo* CommonLocationsSettings::NextLocation() {
  // Looks one index ahead without stepping over locations that have no levels.
  return LocationByIndex(StatisticsManager::Instance()->CurrentLocationIndex() + 1);
}

bool CommonLocationsSettings::IsTutorialSequence() const {
  return IsTutorialIndex(StatisticsManager::Instance()->CurrentLocationIndex());
}

int CommonLocationsSettings::LevelsCount() {
  // Counted on first use, then kept until RefreshLocations clears it.
  if (!_levelsCount) _levelsCount = CommonCatalogue::LevelsCount(_tutorialLocationInfos, _locationInfos);
  return *_levelsCount;
}

int CommonLocationsSettings::LevelNumber(const CommonLocationInfo* location, const CommonLevelInfo* level) const {
  return CommonCatalogue::LevelNumber(_tutorialLocationInfos, _locationInfos, location, level);
}

CommonLevelInfo* CommonLocationsSettings::LevelInfoByName(const std::string& levelName,
                                                          CommonLocationInfo*& location) {
  location = nullptr;
  // Only the regular list is searched; with duplicate names the first level in list order wins.
  for (CommonLocationInfo& entry : _locationInfos)
    for (CommonLevelInfo& level : entry.LevelInfos)
      if (level.LevelTemplateAsset.Name() == levelName) {
        location = &entry;
        return &level;
      }
  return nullptr;
}

int CommonLocationsSettings::LevelIndexInLocation(const std::vector<CommonLocationInfo>& list,
                                                  const CommonLocationInfo* location, const CommonLevelInfo* level,
                                                  bool& isFounded) {
  return CommonCatalogue::LevelIndexInLocation(list, location, level, isFounded);
}

CommonLocationInfo* CommonLocationsSettings::LocationByIndex(int index) {
  CommonLocationInfo* location = CommonCatalogue::LocationByIndex(_tutorialLocationInfos, _locationInfos, index);
  if (!location) engine::ComponentLog::Error(*this, "has no regular location for index " + std::to_string(index));
  return location;
}

bool CommonLocationsSettings::IsTutorialIndex(int index) const {
  return CommonCatalogue::IsTutorialIndex(_tutorialLocationInfos, index);
}

void CommonLocationsSettings::RefreshLocations(bool isForce) {
  for (auto* list : {&_tutorialLocationInfos, &_locationInfos})
    for (CommonLocationInfo& location : *list) location.Refresh(isForce);
  // Makes the next LevelsCount() count again, in case the lists were edited.
  _levelsCount.reset();
}
