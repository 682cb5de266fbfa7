#pragma once
// This game's transitions: the shop opens from the menu, every way back to the menu shows
// the game screen, and the first touch in the menu starts the match.
#include "core/GameStateManager.h"

class LocalGameStateManager : public GameStateManager {
  ENGINE_TYPE(LocalGameStateManager)

 public:
  void Initialize() override;

 private:
  void ShowGameScreen();
};
