#pragma once
// The level catalogue: tutorial locations played once, then the regular locations in a loop.
// Positions come from the saved location and level indices.
#include <optional>
#include <string>
#include <vector>

#include "levels/LocationInfo.h"
#include "platform/scene/ScriptableObject.h"

class LocationsSettings : public engine::ScriptableObject {
  ENGINE_TYPE(LocationsSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  LocationInfo* CurrentLocation();
  LocationInfo* NextLocation();
  LevelInfo* CurrentLevelInfo();
  bool IsTutorialSequence() const;
  // Levels of every tutorial and regular location; counted once.
  int LevelsCount();

  // A tutorial index picks that tutorial location; later indices fold into the regular list.
  // Null only when the catalogue has no location for the index.
  LocationInfo* LocationByIndex(int index);
  // |index| modulo the current location's level count; null when it has none.
  LevelInfo* LevelByIndex(int index);
  bool IsTutorialIndex(int index) const;
  // 1-based position in the whole catalogue; restarts when the regular list loops.
  int LevelNumber(const LocationInfo* location, const LevelInfo* level) const;
  static int LevelIndexInLocation(const std::vector<LocationInfo>& list, const LocationInfo* location,
                                  const LevelInfo* level, bool& isFounded);
  // The first regular level whose template is named levelName, with its location; both null
  // when there is none.
  LevelInfo* LevelInfoByName(const std::string& levelName, LocationInfo*& location);

  std::vector<LocationInfo>& TutorialLocationInfos() { return _tutorialLocationInfos; }
  std::vector<LocationInfo>& LocationInfos() { return _locationInfos; }

 private:
  std::vector<LocationInfo> _tutorialLocationInfos;
  std::vector<LocationInfo> _locationInfos;
  std::optional<int> _levelsCount;
};
