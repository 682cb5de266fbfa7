#pragma once
// The idle card types, compared as plain strings (they also name the saved levels).

struct IdleTypes {
  static constexpr const char* IdleMoneys = "Moneys";
  static constexpr const char* Force = "Force";
  static constexpr const char* Speed = "Speed";
  static constexpr const char* Evasion = "Evasion";
};
