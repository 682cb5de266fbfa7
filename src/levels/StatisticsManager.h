#pragma once
// The saved counters and player values behind level selection, balance and analytics. Every
// property reads or writes the save store's default file at once; nothing is cached. The
// stored values are checked once when the service starts: a damaged or edited save must not
// send the game to level -1 or make a counter overflow.
#include <string>

#include "characters/CharacterColorType.h"
#include "core/Event.h"
#include "core/Singleton.h"
#include "levels/LastLevelInfo.h"

class StatisticsManager : public Singleton<StatisticsManager> {
 public:
  static constexpr const char* CompletedLevelsCountKey = "completed_levels_count";
  static constexpr const char* CompletedBonusLevelsCountKey = "completed_bonus_levels_count";
  static constexpr const char* StartedLevelsCountKey = "started_levels_count";
  static constexpr const char* BattlesCountKey = "battles_count";
  static constexpr const char* CurrentLocationIndexKey = "current_location_index";
  static constexpr const char* CurrentLocationLevelIndexKey = "current_location_level_index";
  static constexpr const char* PlayerNameKey = "player_name";
  static constexpr const char* LastBoxingEnemyHealthKey = "last_boxing_enemy_health";
  static constexpr const char* LastLevelInfoKey = "last_level_info";
  static constexpr const char* CharacterColorTypeKey = "character_color_type";

  int CompletedLevelsCount() const;
  void SetCompletedLevelsCount(int value);
  int CompletedBonusLevelsCount() const;
  void SetCompletedBonusLevelsCount(int value);
  int FullCompletedLevelsCount() const { return CompletedLevelsCount() + CompletedBonusLevelsCount(); }
  int StartedLevelsCount() const;
  void SetStartedLevelsCount(int value);
  int BattlesCount() const;
  void SetBattlesCount(int value);
  int CurrentLocationIndex() const;
  void SetCurrentLocationIndex(int value);
  int CurrentLocationLevelIndex() const;
  void SetCurrentLocationLevelIndex(int value);
  // A won level: one more completed (bonus or regular) and the next position in the
  // location, in one write, so a kill between them neither counts it twice nor skips it.
  void CompleteLevel(bool countsAsBonus);

  // Falls back to the default name of the game's texts.
  std::string PlayerName() const;
  void SetPlayerName(const std::string& value);

  // The boss's remaining health after a lost fight, -1 after a won one.
  float LastBoxingEnemyHealth() const;
  void SetLastBoxingEnemyHealth(float value);

  // The saved record, or the default when there is none or it cannot be read.
  ::LastLevelInfo LastLevelInfo() const;
  void SetLastLevelInfo(const ::LastLevelInfo& value);

  ::CharacterColorType CharacterColorType() const;
  // Raises OnCharacterColorChanged even when the colour does not change.
  void SetCharacterColorType(::CharacterColorType value);

  // Far above any real play, low enough that counting on never overflows an int.
  static constexpr int MaxSavedCounter = 1'000'000'000;

  // Folds out-of-range saved values back (negative counts and indices to 0, counts above
  // MaxSavedCounter to it, an unknown colour to the default), one warning per key.
  void Initialize() override;

  Event<> OnPlayerNameChanged;
  Event<::CharacterColorType> OnCharacterColorChanged;

 private:
  static int LoadInt(const char* key);
  static void SaveInt(const char* key, int value);
};
