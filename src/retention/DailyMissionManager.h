#pragma once
// Daily missions: a few counted goals drawn each calendar day from an authored pool.
// Gameplay reports progress by type (AddValueToMission); a completed mission's reward is
// claimed from the missions popup and the mission is replaced by one of a type not active.
// The day's set is fixed when the manager is created. A clock set back keeps the day's set,
// so a changed date never draws (and pays) a second set.
//
// The draws use a generator of their own, seeded by the day, so missions never move the
// randomness levels are played with.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "retention/DailyMissionBase.h"
#include "retention/DailyMissionSettings.h"

class DailyMissionManager : public SingletonComponent<DailyMissionManager> {
  ENGINE_TYPE(DailyMissionManager)

 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using MissionsMap = std::map<std::string, std::unique_ptr<DailyMissionBase>>;

  static constexpr const char* LastActiveDailyMissionDateKey = "last_active_daily_mission_date";
  static constexpr const char* LastActiveMissionsKey = "last_active_daily_missions";

  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  const MissionsMap& ActiveMissions() const { return activeMissions; }
  DailyMissionBase* ActiveMission(const std::string& type) const;
  int DailyMissionsCount() const { return dailyMissionsCount; }
  const std::vector<engine::Ref<DailyMissionSettings>>& AvailableMissionsSettings() const {
    return availableMissionsSettings;
  }

  void AddValueToMission(const std::string& type, int additionalValue);
  // Marks the active mission of that type completed without its completion event (its
  // reward waits to be claimed); false when there is none or it is already completed.
  bool SkipMission(const std::string& type);
  void SaveMissions();
  std::string PrintActiveMissions() const;
  bool AnyMissionToClaim() const;

  TimePoint LastActiveDailyMissionDate() const;
  void SetLastActiveDailyMissionDate(TimePoint date);

  Event<> OnAnyMissionCompleted;
  Event<DailyMissionBase&> OnNewMissionAdded;
  // After a claimed mission has been paid and replaced, or a mission was skipped.
  Event<> OnMissionsChanged;

 protected:
  virtual void ActiveMissionOnRewardClaimed(DailyMissionBase& claimed);

 private:
  void StartMissions();
  void LoadMissions();
  void ReloadMissions();
  DailyMissionBase* ActivateMission(const std::string& type);
  DailyMissionSettings* SettingsOf(const std::string& type) const;
  void SubscribeToAll();
  void UnsubscribeFromAll();
  int RandomBelow(int bound);

  int dailyMissionsCount = 3;
  std::vector<engine::Ref<DailyMissionSettings>> availableMissionsSettings;
  MissionsMap activeMissions;

  std::mt19937 _random;
  // Claimed missions, kept until the claim that raised their event has returned.
  std::vector<std::unique_ptr<DailyMissionBase>> _retired;
};
