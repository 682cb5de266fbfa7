/*
 * Keeps the player's progress and profile in SaveStore under one key per value; the getters read
 * the store and the setters write it, with no copy held in between. Initialize brings stored whole
 * numbers back into range and has to run before they are used, since the getters return them
 * without a check. CompleteLevel builds on the same getters and setters to record a win and move
 * the level position on.
 */
#include "levels/StatisticsManager.h"

#include "core/GameContainer.h"
#include "core/TextsSettings.h"
#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"

namespace {

// Replaces a stored whole number below low by `belowFix` and above high by `aboveFix`,
// saying so once.
void FoldSavedInt(const char* key, int low, int high, int belowFix, int aboveFix) {
  engine::SaveStore& store = engine::SaveStore::Instance();
  const nlohmann::json stored = store.LoadJson(key);
  if (!stored.is_number_integer()) return;  // absent, or reported as unreadable when read
  // JSON keeps signed and unsigned integers apart, so each is compared in its own type. Read as
  // signed, 18446744073709551615 would become -1 and get the fix for low values; here it counts as
  // above the limit. The cast needs high to be 0 or more, as a negative one would turn into a huge
  // limit.
  const bool above = stored.is_number_unsigned() ? stored.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                                 : stored.get<std::int64_t>() > high;
  const bool below = !stored.is_number_unsigned() && stored.get<std::int64_t>() < low;
  if (!above && !below) return;
  const int fixed = above ? aboveFix : belowFix;
  engine::Log::Warning("Saved value " + std::string(key) + " = " + stored.dump() + " in " +
                       engine::SaveStore::DefaultFile + " is out of range; using " + std::to_string(fixed));
  // The corrected number replaces the stored one, so later reads get it without another check.
  store.Save(key, fixed);
}

}  // namespace

void StatisticsManager::Initialize() {
  // The batch lives to the end of the function, so all corrections go out in one write.
  engine::SaveStore::Batch batch(engine::SaveStore::Instance());
  // Counters saturate.
  for (const char* counter : {CompletedLevelsCountKey, CompletedBonusLevelsCountKey, StartedLevelsCountKey,
                              BattlesCountKey})
    FoldSavedInt(counter, 0, MaxSavedCounter, 0, MaxSavedCounter);
  // The catalogue folds an index past its end onto the next location; below zero it has none.
  for (const char* index : {CurrentLocationIndexKey, CurrentLocationLevelIndexKey})
    FoldSavedInt(index, 0, MaxSavedCounter, 0, 0);
  // The getter casts the stored number straight to the enum, so it has to lie within Orange..Red.
  // Unlike a counter, which stops at its limit, a colour too high also goes back to Orange.
  const int orange = static_cast<int>(::CharacterColorType::Orange);
  FoldSavedInt(CharacterColorTypeKey, orange, static_cast<int>(::CharacterColorType::Red), orange, orange);
}

// A key that was never saved reads as 0, so a new player starts at the first level of the first
// location with empty counters.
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
  // The default name is only a fallback and is not saved here, so a player without a stored name
  // follows a change of the default.
  return engine::SaveStore::Instance().Load<std::string>(PlayerNameKey, fallback);
}

void StatisticsManager::SetPlayerName(const std::string& value) {
  engine::SaveStore::Instance().Save(PlayerNameKey, value);
  // Raised after the save, so a listener that calls PlayerName() gets the new name.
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

void StatisticsManager::CompleteLevel(bool countsAsBonus) {
  // Counter and position belong to one write; otherwise an interruption between them could count a
  // win and still offer the same level again.
  engine::SaveStore::Batch step(engine::SaveStore::Instance());
  // A win raises exactly one counter: from 6 regular and 2 bonus wins, a bonus win gives 6 and 3.
  if (countsAsBonus)
    SetCompletedBonusLevelsCount(CompletedBonusLevelsCount() + 1);
  else
    SetCompletedLevelsCount(CompletedLevelsCount() + 1);
  // Both kinds of win move the position, with no bounds check here. Winning the last of 5 levels
  // raises index 4 to 5, which LevelsManager::CreateLevel takes as the sign to go to the next
  // location.
  SetCurrentLocationLevelIndex(CurrentLocationLevelIndex() + 1);
}
