#pragma once
// In-level moments the game screen reports with a short text.
enum class GameInfoType {
  None = 0,
  Recruit = 1,
};
