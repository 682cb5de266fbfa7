#include "levels/StatisticsManager.h"

#include "core/GameContainer.h"
#include "core/TextsSettings.h"
#include "platform/storage/SaveStore.h"

int StatisticsManager::LoadInt(const char* key) { return engine::SaveStore::Instance().Load<int>(key, 0); }

void StatisticsManager::SaveInt(const char* key, int value) { engine::SaveStore::Instance().Save(key, value); }

int StatisticsManager::CompletedLevelsCount() const { return LoadInt(CompletedLevelsCountKey); }
void StatisticsManager::SetCompletedLevelsCount(int value) { SaveInt(CompletedLevelsCountKey, value); }

int StatisticsManager::CompletedBonusLevelsCount() const { return LoadInt(CompletedBonusLevelsCountKey); }
void StatisticsManager::SetCompletedBonusLevelsCount(int value) { SaveInt(CompletedBonusLevelsCountKey, value); }

int StatisticsManager::StartedLevelsCount() const { return LoadInt(StartedLevelsCountKey); }
void StatisticsManager::SetStartedLevelsCount(int value) { SaveInt(StartedLevelsCountKey, value); }

int StatisticsManager::BattlesCount() const { return LoadInt(BattlesCountKey); }
void StatisticsManager::SetBattlesCount(int value) { SaveInt(BattlesCountKey, value); }

int StatisticsManager::CurrentLocationIndex() const { return LoadInt(CurrentLocationIndexKey); }
void StatisticsManager::SetCurrentLocationIndex(int value) { SaveInt(CurrentLocationIndexKey, value); }

int StatisticsManager::CurrentLocationLevelIndex() const { return LoadInt(CurrentLocationLevelIndexKey); }
void StatisticsManager::SetCurrentLocationLevelIndex(int value) { SaveInt(CurrentLocationLevelIndexKey, value); }

std::string StatisticsManager::PlayerName() const {
  std::string fallback;
  GameContainer* container = GameContainer::Instance();
  if (const ::TextsSettings* texts = container ? container->TextsSettings() : nullptr) {
    fallback = texts->PlayerDefaultName;
  } else {
    // No texts asset wired in: the built-in default name.
    fallback = ::TextsSettings().PlayerDefaultName;
  }
  return engine::SaveStore::Instance().Load<std::string>(PlayerNameKey, fallback);
}

void StatisticsManager::SetPlayerName(const std::string& value) {
  engine::SaveStore::Instance().Save(PlayerNameKey, value);
  OnPlayerNameChanged.Invoke();
}

float StatisticsManager::LastBoxingEnemyHealth() const {
  return engine::SaveStore::Instance().Load<float>(LastBoxingEnemyHealthKey, 0.f);
}

void StatisticsManager::SetLastBoxingEnemyHealth(float value) {
  engine::SaveStore::Instance().Save(LastBoxingEnemyHealthKey, value);
}

::CharacterColorType StatisticsManager::CharacterColorType() const {
  return static_cast<::CharacterColorType>(LoadInt(CharacterColorTypeKey));
}

void StatisticsManager::SetCharacterColorType(::CharacterColorType value) {
  SaveInt(CharacterColorTypeKey, static_cast<int>(value));
  OnCharacterColorChanged.Invoke(value);
}

::LastLevelInfo StatisticsManager::LastLevelInfo() const {
  return engine::SaveStore::Instance().Load<::LastLevelInfo>(LastLevelInfoKey, ::LastLevelInfo::Default());
}

void StatisticsManager::SetLastLevelInfo(const ::LastLevelInfo& value) {
  engine::SaveStore::Instance().Save(LastLevelInfoKey, value);
}
