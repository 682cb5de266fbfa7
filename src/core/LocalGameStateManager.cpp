#include "core/LocalGameStateManager.h"

#include "levels/LevelsManager.h"
#include "platform/scene/TypeRegistry.h"

void LocalGameStateManager::Initialize() {
  GameStateManager::Initialize();
  RegisterState(::GameState::Shop, ::GameState::Menu, [] {});
  RegisterState(::GameState::Menu, {::GameState::Shop, ::GameState::None, ::GameState::Finish, ::GameState::Game},
                [this] { ShowGameScreen(); });
  // Touching the levels manager here creates it during start-up.
  LevelsManager::Instance();
  RegisterState(::GameState::Game, ::GameState::Menu, [] { LevelsManager::Instance()->StartMatch(); });
}

void LocalGameStateManager::ShowGameScreen() {
  // SEAM(screens): take GameScreen from ScreensManager::Instance() and show it with a new
  // GameScreeenShowInfo whose IsFirstShow is true; subscribe to that screen's OnShown a
  // handler that calls engine::Resources::UnloadUnusedAssets() (it stays subscribed, so
  // every later showing of the game screen unloads too).
}

ENGINE_REGISTER_COMPONENT(LocalGameStateManager)
