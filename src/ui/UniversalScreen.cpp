/*
 * Switches the key panel on for the Game state and off for any other.
 */
#include "ui/UniversalScreen.h"

#include "resources/RewardTypes.h"

void UniversalScreen::GameStateChanged(GameState newState) {
  CommonUniversalScreen::GameStateChanged(newState);
  SwitchPanelActivity(Ardmoss::ResourcesFramework::RewardTypes::Key, newState == GameState::Game);
}
