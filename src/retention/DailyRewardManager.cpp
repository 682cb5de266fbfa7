/*
 * Decides whether a daily reward is due, opens the popup for it, pays it and plans the next
 * reminder. StartDailyReward only shows the page; the payment and the move to the next index
 * happen in RewardClaimed. All decisions rest on playerData, which Initialize must have loaded
 * before Start uses it to schedule the reminder. An index at or past the reward count means the
 * sequence is finished, and each step tests for that.
 */
#include "retention/DailyRewardManager.h"

#include <memory>

#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/scene/ComponentLog.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainMoneyHandler.h"
#include "retention/BaseDailyRewardScreen.h"
#include "retention/DailyRewardScreenInfo.h"
#include "retention/NotificationManager.h"
#include "ui/ScreensManager.h"

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

void DailyRewardManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("gameData", gameData);
}

void DailyRewardManager::Initialize() {
  if (DailyRewardGameDataSO* data = gameData.Get()) data->Initialize();
  else engine::ComponentLog::Error(*this, "has no DailyRewardGameDataSO: no daily rewards are offered");
  playerData = DailyRewardPlayerData();
  playerData.LoadData();
}

// This question can write: a last claim later than the clock is pulled back to now and saved. With
// a claim on 5 June and the clock set to 3 June, today counts as taken and 4 June offers the next
// reward.
bool DailyRewardManager::IsReceivedRewardToday() {
  const auto now = engine::DeviceClock::Now();
  if (playerData.lastReceiveDateTime > now) {
    // The clock was set back past the last claim: today counts as claimed, and the claim is
    // moved to now so the next day pays the next reward.
    engine::ComponentLog::Warning(*this, std::string("the last claim in ") + DailyRewardPlayerData::SaveKeys::FILE_PATH +
                                             " lies in the future; it counts as today's");
    playerData.lastReceiveDateTime = now;
    SaveData();
    return true;
  }
  // Calendar dates are compared, not elapsed hours: a claim at 23:50 leaves the next reward free
  // at 00:10.
  const engine::LocalCalendar::Date last = engine::LocalCalendar::DateOf(playerData.lastReceiveDateTime);
  const engine::LocalCalendar::Date today = engine::LocalCalendar::DateOf(now);
  return last.day == today.day && last.month == today.month;
}

bool DailyRewardManager::CanReceiveReward() {
  DailyRewardGameDataSO* data = gameData.Get();
  if (!data || playerData.nextToReceiveIndex >= data->RewardsCount()) return false;
  return !IsReceivedRewardToday();
}

BaseDailyRewardScreen* DailyRewardManager::StartDailyReward(bool checkIsReceivedToday) {
  DailyRewardGameDataSO* data = gameData.Get();
  // The end of the sequence is tested apart from the date, so it holds even when the caller skips
  // the check for today.
  if (!data || playerData.nextToReceiveIndex >= data->RewardsCount()) return nullptr;
  if (checkIsReceivedToday && IsReceivedRewardToday()) return nullptr;
  auto info = std::make_shared<DailyRewardScreenInfo>();
  info->ShouldShowWithAnimation = true;
  info->dailyRewardsStack = data->GetCurrentRewardsStack(playerData.nextToReceiveIndex);
  ScreensManager* screens = ScreensManager::Instance();
  return screens ? screens->ShowPopup<BaseDailyRewardScreen>(info) : nullptr;
}

void DailyRewardManager::RewardClaimed() {
  DailyRewardGameDataSO* data = gameData.Get();
  if (!data || playerData.nextToReceiveIndex >= data->RewardsCount()) return;
  // Kept before the index moves on, because listeners get the day just paid: paying index 3 stores
  // 4 and reports 3.
  const int paid = playerData.nextToReceiveIndex;
  {
    // The claim and the wallet reach the disk together: a crash can neither use up the day
    // without the coins nor keep the coins and offer the day again.
    engine::SaveStore::Batch batch(engine::SaveStore::Instance());
    if (auto* reward = data->Reward(paid)) reward->Collect();
    playerData.lastReceiveDateTime = engine::DeviceClock::Now();
    playerData.nextToReceiveIndex = paid + 1;
    SaveData();
    if (MainMoneyHandler::HasInstance()) MainMoneyHandler::Instance()->SaveData();
  }
  // Listeners and the reminder come after the batch has closed and the claim is recorded;
  // ScheduleReminder then sees today as taken and picks tomorrow.
  OnRewardClaimed.Invoke(paid);
  ScheduleReminder();
}

void DailyRewardManager::Start() {
  SingletonComponent::Start();
  ScheduleReminder();
}

void DailyRewardManager::ScheduleReminder() {
  NotificationManager* notifications = NotificationManager::I();
  DailyRewardGameDataSO* data = gameData.Get();
  if (!notifications) return;
  // Cleared before the finished-sequence test, so no old reminder outlives the last reward.
  notifications->ClearPushCategoryData(NotificationManager::DailyRewardCategory);
  if (!data || playerData.nextToReceiveIndex >= data->RewardsCount()) return;
  // Tomorrow morning, or this morning's hour today when today's reward still waits.
  const auto now = engine::DeviceClock::Now();
  const engine::LocalCalendar::Date today = engine::LocalCalendar::DateOf(now);
  const int daysAhead = IsReceivedRewardToday() ? 1 : 0;
  auto fire = engine::LocalCalendar::MakeLocal(today.year, today.month, today.day, ReminderHour);
  if (!fire) return;
  *fire += std::chrono::hours(24 * daysAhead);
  // With today's reward waiting, 08:00 gives 10:00 today, while at 15:00 that hour has passed and
  // the reminder moves to 16:00. After a claim the time is 10:00 tomorrow, which is never in the
  // past.
  if (*fire < now) *fire = now + std::chrono::minutes(ReminderDelayMinutes);
  notifications->RegisterNotification(NotificationManager::DailyRewardCategory, NotificationTimeInfo(*fire));
}

void DailyRewardManager::SaveData() { playerData.SaveData(); }
