/*
 * Turns its object on or off by looking the game state up in its list; with an empty list it is
 * off in every state.
 */
#include "ui/GameStateSwitchableUiElement.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

void GameStateSwitchableUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_activeStates", _activeStates);
}

void GameStateSwitchableUiElement::Apply(GameState state) {
  if (engine::GameObject* go = gameObject())
    go->SetActive(std::find(_activeStates.begin(), _activeStates.end(), state) != _activeStates.end());
}
