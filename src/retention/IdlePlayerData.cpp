/*
 * Reads and writes levels straight in the save store, so none is held in memory, while the income
 * time lives in a field until SaveData.
 */
#include "retention/IdlePlayerData.h"

#include "platform/runtime/DeviceClock.h"
#include "platform/storage/SaveStore.h"

int IdlePlayerData::GetIdleLevel(const std::string& type) const {
  return engine::SaveStore::Instance().Load<int>(LevelKey(type), 0, SaveKeys::FILE_PATH);
}

// There is no upper limit here; callers must rule out the last level first.
void IdlePlayerData::IncreaseLevel(const std::string& type) {
  engine::SaveStore::Instance().Save<int>(LevelKey(type), GetIdleLevel(type) + 1, SaveKeys::FILE_PATH);
}

void IdlePlayerData::LoadData() {
  lastReceivePassiveIncomeTime = engine::SaveStore::Instance().Load<TimePoint>(
      SaveKeys::LastReceiveIncomeTimeKey, engine::DeviceClock::Now(), SaveKeys::FILE_PATH);
}

void IdlePlayerData::SaveData() const {
  engine::SaveStore::Instance().Save<TimePoint>(SaveKeys::LastReceiveIncomeTimeKey, lastReceivePassiveIncomeTime,
                                                SaveKeys::FILE_PATH);
}

// The time in memory stays, so a later SaveData would write it again.
void IdlePlayerData::DeleteData() { engine::SaveStore::Instance().DeleteFile(SaveKeys::FILE_PATH); }
