#pragma once
// What analytics learns about the level being played; filled when the level is built.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

struct CurrentLevelAnalyticsInfo {
  int LevelNumber = 0;
  std::string LevelName;
  int LevelCount = 0;
  std::string LevelDiff;
  int LevelLoop = 0;
  bool LevelRandom = false;
  std::string LevelType;
  std::string LevelGameMode;

  // The eight level parameters every level and ad event sends, in their order.
  nlohmann::ordered_json EventData() const {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["level_number"] = LevelNumber;
    data["level_name"] = LevelName;
    data["level_count"] = LevelCount;
    data["level_diff"] = LevelDiff;
    data["level_loop"] = LevelLoop;
    data["level_random"] = LevelRandom;
    data["level_type"] = LevelType;
    data["game_mode"] = LevelGameMode;
    return data;
  }

  // What "level_finish" adds: progress in percent as text, the play time, the result.
  static void AddFinishData(nlohmann::ordered_json& data, float progress, const nlohmann::ordered_json& time,
                            bool isWin) {
    data["progress"] = std::to_string(std::lround(progress * 100.f));
    data["time"] = time;
    data["result"] = isWin ? "win" : "lose";
  }
};
