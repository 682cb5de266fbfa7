#include "flow/LocalGameStateManager.h"

#include "levels/LevelsManager.h"
#include "platform/resources/Resources.h"
#include "ui/GameScreeenShowInfo.h"
#include "ui/GameScreen.h"
#include "ui/ScreensManager.h"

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
  ScreensManager* screens = ScreensManager::Instance();
  GameScreen* gameScreen = screens ? screens->GetScreen<GameScreen>() : nullptr;
  if (!gameScreen) return;
  // Each showing of the game screen lets go of what the previous level no longer uses. A
  // screen forgets its show subscribers once it has shown, so every showing subscribes anew.
  gameScreen->OnShown.Subscribe([] { engine::Resources::UnloadUnusedAssets(); });
  auto info = std::make_shared<GameScreeenShowInfo>();
  info->IsFirstShow = true;
  screens->ShowScreen<GameScreen>(gameScreen, info);
}
