#pragma once
// One active mission: a counter toward a target. It completes once (the counter reaching
// the target), and claiming pays its reward and lets the manager replace it.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Event.h"
#include "retention/DailyMissionSettings.h"

class DailyMissionBase {
 public:
  Event<> OnCompleted;
  Event<DailyMissionBase&> OnRewardClaimed;
  Event<> OnMissionProgressChanged;

  int CurrentValue() const { return currentValue; }
  // Completes the mission (once) when the value reaches the target, then reports progress.
  void SetCurrentValue(int value);
  int TargetValue() const { return targetValue; }
  bool IsCompleted() const { return isCompleted; }
  // current / target.
  float CurrentProgress() const;
  // "current/target".
  std::string CurrentProgressText() const;
  DailyMissionSettings* MissionSettings() const { return missionSettings; }

  void StartMission(int target);
  void AddValue(int value);
  // Completed without the completion event; progress is reported.
  void SkipMission();
  void ClaimRewardMission();
  void ApplySettings(DailyMissionSettings* settings) { missionSettings = settings; }
  std::string ToString() const;

  // The saved form; the settings are linked again by type after loading.
  nlohmann::json ToJson() const;
  // False when the record is not a mission's (the mission is left as it was).
  bool FromJson(const nlohmann::json& record);

 private:
  int currentValue = 0;
  int targetValue = 0;
  bool isCompleted = false;
  DailyMissionSettings* missionSettings = nullptr;
};
