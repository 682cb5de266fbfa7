#pragma once
// The saved part of idle income, in "IdleData.es3": each card's level, written at once on
// every upgrade, and when offline income was last collected, written when the game pauses.
#include <chrono>
#include <string>

class IdlePlayerData {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct SaveKeys {
    static constexpr const char* FILE_PATH = "IdleData.es3";
    static constexpr const char* IdleLevelKeyPrefix = "idle_level_";
    static constexpr const char* LastReceiveIncomeTimeKey = "last_receive_income_time";
  };

  // Device-clock time of the last collection (or of the first Moneys level).
  TimePoint lastReceivePassiveIncomeTime{};

  static std::string LevelKey(const std::string& type) { return SaveKeys::IdleLevelKeyPrefix + type; }

  int GetIdleLevel(const std::string& type) const;
  // Stored level + 1, saved at once.
  void IncreaseLevel(const std::string& type);

  // A missing time reads as now: nothing has accrued yet.
  void LoadData();
  void SaveData() const;
  // Removes the whole file.
  void DeleteData();
};
