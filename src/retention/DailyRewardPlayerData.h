#pragma once
// The saved part of the daily rewards, in "DailyRewardPlayerData.es3": the next reward to
// take and when the last one was taken. Both are written together on every claim.
#include <chrono>

class DailyRewardPlayerData {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct SaveKeys {
    static constexpr const char* FILE_PATH = "DailyRewardPlayerData.es3";
    static constexpr const char* LAST_RECEIVE_DATE_TIME_KEY = "LAST_RECEIVE_DATE_TIME";
    static constexpr const char* NEXT_TO_RECEIVE_INDEX_KEY = "NEXT_TO_RECEIVE_INDEX";
  };

  int nextToReceiveIndex = 0;
  // Device-clock time of the last claim.
  TimePoint lastReceiveDateTime{};

  // Missing values read as a fresh install: nothing taken, the last claim a day ago. A
  // negative index reads as 0.
  void LoadData();
  void SaveData() const;
  void DeleteData();
};
