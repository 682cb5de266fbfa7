#pragma once
// Daily rewards: one reward per calendar day from an authored, finite sequence. Missed days
// reset nothing (the next claim takes the next reward) and after the last reward the popup
// is never offered again. A clock set back never pays a second reward: a last claim that
// lies in the future counts as today's.
#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "retention/DailyRewardGameDataSO.h"
#include "retention/DailyRewardPlayerData.h"

class BaseDailyRewardScreen;

class DailyRewardManager : public SingletonComponent<DailyRewardManager> {
  ENGINE_TYPE(DailyRewardManager)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  DailyRewardGameDataSO* GameData() const { return gameData.Get(); }
  const DailyRewardPlayerData& PlayerData() const { return playerData; }

  // Today's reward was taken (day of month and month of the last claim are today's).
  bool IsReceivedRewardToday();
  // Whether StartDailyReward(true) would show the popup now.
  bool CanReceiveReward();
  // Shows the popup with the page of the next reward, unless today's is taken (when asked
  // to check) or every reward is. Returns the popup shown.
  BaseDailyRewardScreen* StartDailyReward(bool checkIsReceivedToday = true);
  // Pays the next reward and saves the claim.
  virtual void RewardClaimed();
  void SaveData();
  // Schedules the reminder of the next reward (none once every reward is taken).
  void ScheduleReminder();

  // The local hour of the reminder; a reward already due is reminded of this many minutes on.
  static constexpr int ReminderHour = 10;
  static constexpr int ReminderDelayMinutes = 60;

  // After every claim, with the day index (from 0) just paid.
  Event<int> OnRewardClaimed;

 protected:
  void Start() override;

 private:
  engine::Ref<DailyRewardGameDataSO> gameData;
  DailyRewardPlayerData playerData;
};
