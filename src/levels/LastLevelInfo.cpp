#include "levels/LastLevelInfo.h"

#include "levels/StatisticsManager.h"

LastLevelInfo LastLevelInfo::LoadSaved() { return StatisticsManager::Instance()->LastLevelInfo(); }

void LastLevelInfo::Save(const LastLevelInfo& info) { StatisticsManager::Instance()->SetLastLevelInfo(info); }

void to_json(nlohmann::json& j, const LastLevelInfo& info) { j = {{"IsKeyCollected", info.IsKeyCollected}}; }

void from_json(const nlohmann::json& j, LastLevelInfo& info) {
  // A record without the flag is an old or hand-edited save: treat the key as not taken.
  info = LastLevelInfo::Default();
  if (!j.is_object()) throw std::invalid_argument("last level info is not a record");
  if (auto it = j.find("IsKeyCollected"); it != j.end()) {
    if (!it->is_boolean()) throw std::invalid_argument("IsKeyCollected is not true or false");
    info.IsKeyCollected = it->get<bool>();
  }
}
