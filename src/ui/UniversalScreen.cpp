#include "ui/UniversalScreen.h"

#include "platform/scene/TypeRegistry.h"
#include "resources/RewardTypes.h"

void UniversalScreen::GameStateChanged(GameState newState) {
  CommonUniversalScreen::GameStateChanged(newState);
  SwitchPanelActivity(Ardmoss::ResourcesFramework::RewardTypes::Key, newState == GameState::Game);
}

ENGINE_REGISTER_COMPONENT(UniversalScreen)
