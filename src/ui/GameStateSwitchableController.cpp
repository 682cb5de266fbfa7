#include "ui/GameStateSwitchableController.h"

#include "core/GameStateManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void GameStateSwitchableController::Create() {
  _switchableUiElements.clear();
  for (GameStateSwitchableUiElement* e : gameObject()->GetComponentsInChildren<GameStateSwitchableUiElement>(false))
    _switchableUiElements.emplace_back(e);
}

void GameStateSwitchableController::Show() {
  GameStateManager* states = GameStateManager::Instance();
  states->OnGameStateChanged.Unsubscribe(_subscription);
  engine::Ref<GameStateSwitchableController> self(this);
  _subscription = states->OnGameStateChanged.Subscribe([self](GameState state) {
    if (self) self->Apply(state);
  });
  Apply(states->GameState());
}

void GameStateSwitchableController::Hide() {
  if (GameStateManager::HasInstance()) GameStateManager::Instance()->OnGameStateChanged.Unsubscribe(_subscription);
  _subscription = Event<GameState>::NoId;
}

void GameStateSwitchableController::Apply(GameState state) {
  for (const auto& ref : _switchableUiElements)
    if (GameStateSwitchableUiElement* e = ref.Get()) e->Apply(state);
}

ENGINE_REGISTER_COMPONENT(GameStateSwitchableController)
