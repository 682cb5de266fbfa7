/*
 * Gathers the game-state elements below it on creation and, between Show and Hide, hands them each
 * new state.
 */
#include "ui/GameStateSwitchableController.h"

#include "core/GameStateManager.h"
#include "platform/scene/GameObject.h"

void GameStateSwitchableController::Create() {
  // A second creation rebuilds the list instead of adding the same elements twice.
  _switchableUiElements.clear();
  for (GameStateSwitchableUiElement* e : gameObject()->GetComponentsInChildren<GameStateSwitchableUiElement>(false))
    _switchableUiElements.emplace_back(e);
}

void GameStateSwitchableController::Show() {
  GameStateManager* states = GameStateManager::Instance();
  _subscription = states->OnGameStateChanged.SubscribeScoped(this, [this](GameState state) { Apply(state); });
  // Without this the elements would keep their old look until the next state change.
  Apply(states->GameState());
}

void GameStateSwitchableController::Hide() { _subscription.Reset(); }

void GameStateSwitchableController::Apply(GameState state) {
  for (const auto& ref : _switchableUiElements)
    if (GameStateSwitchableUiElement* e = ref.Get()) e->Apply(state);
}
