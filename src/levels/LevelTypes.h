#pragma once
// The values of a level's type; each level template carries a finish mode for its own type.
struct LevelTypes {
  static constexpr const char* Normal = "Normal";
  static constexpr const char* Bonus = "Bonus";
  static constexpr const char* Boss = "Boss";
};
