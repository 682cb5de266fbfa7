#pragma once
// What a condition element counts.
struct ConditionUiTypes {
  static constexpr const char* None = "None";
  static constexpr const char* WinsCount = "WinsCount";
  static constexpr const char* BattlesCount = "BattlesCount";
};
