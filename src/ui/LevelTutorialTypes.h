#pragma once
// The tutorial a level asks the game screen to show.
struct LevelTutorialTypes {
  static constexpr const char* None = "None";
  static constexpr const char* Default = "Default";
  static constexpr const char* EightInput = "EightInput";
  static constexpr const char* TapInput = "TapInput";
};
