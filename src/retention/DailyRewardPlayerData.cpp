/*
 * Moves the claim time and the next index between memory and their save file. Loading replaces
 * both fields, and saving hands both to the store in one call so that they stay in step.
 */
#include "retention/DailyRewardPlayerData.h"

#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"

void DailyRewardPlayerData::LoadData() {
  engine::SaveStore& store = engine::SaveStore::Instance();
  // A default of one day ago falls on an earlier date, so a new player can claim at once.
  lastReceiveDateTime = store.Load<TimePoint>(SaveKeys::LAST_RECEIVE_DATE_TIME_KEY,
                                              engine::DeviceClock::Now() - std::chrono::hours(24), SaveKeys::FILE_PATH);
  nextToReceiveIndex = store.Load<int>(SaveKeys::NEXT_TO_RECEIVE_INDEX_KEY, 0, SaveKeys::FILE_PATH);
  // A negative index would pass the manager's end-of-sequence test and then find no reward to pay.
  // The correction stays in memory until the next SaveData.
  if (nextToReceiveIndex < 0) {
    engine::Log::Error(std::string(SaveKeys::FILE_PATH) + ": " + SaveKeys::NEXT_TO_RECEIVE_INDEX_KEY + " is " +
                       std::to_string(nextToReceiveIndex) + "; the daily rewards start from the first day");
    nextToReceiveIndex = 0;
  }
}

void DailyRewardPlayerData::SaveData() const {
  nlohmann::json values = nlohmann::json::object();
  values[SaveKeys::LAST_RECEIVE_DATE_TIME_KEY] = lastReceiveDateTime;
  values[SaveKeys::NEXT_TO_RECEIVE_INDEX_KEY] = nextToReceiveIndex;
  engine::SaveStore::Instance().SaveMany(values, SaveKeys::FILE_PATH);
}

// The fields in memory keep their values; LoadData has to follow to bring back the defaults.
void DailyRewardPlayerData::DeleteData() { engine::SaveStore::Instance().DeleteFile(SaveKeys::FILE_PATH); }
