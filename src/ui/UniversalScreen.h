#pragma once
// The game's currency overlay: the key panel is shown only while a level is being played.
#include "ui/CommonUniversalScreen.h"

class UniversalScreen : public CommonUniversalScreen {
  ENGINE_TYPE(UniversalScreen)

 public:
  void GameStateChanged(GameState newState) override;
};
