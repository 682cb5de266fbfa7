/*
 * Turns its object on when the given level state is in its list and off otherwise; an empty list
 * keeps it off in every state.
 */
#include "ui/GameScreenSwitchableUiElement.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

void GameScreenSwitchableUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_activeStates", _activeStates);
}

void GameScreenSwitchableUiElement::Apply(LevelState state) {
  if (engine::GameObject* go = gameObject())
    go->SetActive(std::find(_activeStates.begin(), _activeStates.end(), state) != _activeStates.end());
}
