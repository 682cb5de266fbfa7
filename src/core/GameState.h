#pragma once
// The one global state of the game. Stored and compared as an integer.
#include "platform/scene/Reflection.h"

enum class GameState {
  None = 0,
  Menu = 1,
  Game = 2,
  Shop = 3,
  // Loading, LevelsScreen and Guns are kept for the shared framework; this game never enters them.
  Loading = 4,
  LevelsScreen = 5,
  Finish = 6,
  Guns = 7,
};

ENGINE_ENUM_NAMES(GameState, {"None", GameState::None}, {"Menu", GameState::Menu}, {"Game", GameState::Game},
                  {"Shop", GameState::Shop}, {"Loading", GameState::Loading},
                  {"LevelsScreen", GameState::LevelsScreen}, {"Finish", GameState::Finish},
                  {"Guns", GameState::Guns})
