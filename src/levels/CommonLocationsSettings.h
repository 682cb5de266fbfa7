#pragma once
// The general-purpose level catalogue: tutorial locations played once, then the regular
// locations in a loop, positioned by the saved location and level indices it shares with
// the game's own catalogue. Reading the current location moves a played-out position on.
#include <optional>
#include <string>
#include <vector>

#include "levels/CommonLocationInfo.h"
#include "platform/scene/ScriptableObject.h"

class CommonLocationsSettings : public engine::ScriptableObject {
  ENGINE_TYPE(CommonLocationsSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  // While the saved level index is past the location's levels, the saved position moves to
  // the next location's first level. Null only for a catalogue without locations.
  CommonLocationInfo* CurrentLocation();
  CommonLocationInfo* NextLocation();
  bool IsTutorialSequence() const;
  int LevelsCount();
  int LevelNumber(const CommonLocationInfo* location, const CommonLevelInfo* level) const;
  // The first regular level whose link names levelName, with its location; both null when
  // there is none.
  CommonLevelInfo* LevelInfoByName(const std::string& levelName, CommonLocationInfo*& location);
  static int LevelIndexInLocation(const std::vector<CommonLocationInfo>& list, const CommonLocationInfo* location,
                                  const CommonLevelInfo* level, bool& isFounded);
  CommonLocationInfo* LocationByIndex(int index);
  bool IsTutorialIndex(int index) const;

  // Copies each level's type from its template where the link changed (every link when
  // forced) and counts the levels again.
  void RefreshLocations(bool isForce);
  void Refresh() { RefreshLocations(false); }
  void ForceRefresh() { RefreshLocations(true); }

  std::vector<CommonLocationInfo>& TutorialLocationInfos() { return _tutorialLocationInfos; }
  std::vector<CommonLocationInfo>& LocationInfos() { return _locationInfos; }

 private:
  std::vector<CommonLocationInfo> _tutorialLocationInfos;
  std::vector<CommonLocationInfo> _locationInfos;
  std::optional<int> _levelsCount;
};
