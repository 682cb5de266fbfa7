#pragma once
// What analytics learns about the level being played; filled when the level is built.
#include <string>

struct CurrentLevelAnalyticsInfo {
  int LevelNumber = 0;
  std::string LevelName;
  int LevelCount = 0;
  std::string LevelDiff;
  int LevelLoop = 0;
  bool LevelRandom = false;
  std::string LevelType;
  std::string LevelGameMode;
};
