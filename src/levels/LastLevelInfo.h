#pragma once
// What a level remembers across attempts: a key taken in a lost level stays taken when the
// level is played again; a win clears it. Saved under "last_level_info".
#include <stdexcept>

#include <nlohmann/json.hpp>

struct LastLevelInfo {
  bool IsKeyCollected = false;

  static LastLevelInfo Default() { return LastLevelInfo{}; }
  // The saved record, or Default() when there is none or it cannot be read.
  static LastLevelInfo LoadSaved();
  static void Save(const LastLevelInfo& info);

  bool operator==(const LastLevelInfo&) const = default;
};

void to_json(nlohmann::json& j, const LastLevelInfo& info);
void from_json(const nlohmann::json& j, LastLevelInfo& info);
