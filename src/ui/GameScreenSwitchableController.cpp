/*
 * Collects the switchable elements once on creation, then passes them the current level's state
 * for as long as the screen is shown.
 */
#include "ui/GameScreenSwitchableController.h"

#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/scene/GameObject.h"

void GameScreenSwitchableController::Create() {
  _switchableUiElements.clear();
  for (GameScreenSwitchableUiElement* e : gameObject()->GetComponentsInChildren<GameScreenSwitchableUiElement>(false)) {
    _switchableUiElements.emplace_back(e);
    e->gameObject()->SetActive(true);
  }
}

void GameScreenSwitchableController::Show() {
  // Dropping the old subscription first means a repeated show follows only the present level, and
  // none at all when there is no level.
  Hide();
  LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  if (!level) return;
  _subscription = level->OnLevelStateChanged.SubscribeScoped(this, [this](LevelState state) { Apply(state); });
  // The event reports only changes, so the state already reached is applied by hand.
  Apply(level->CurrentLevelState());
}

void GameScreenSwitchableController::Hide() { _subscription.Reset(); }

void GameScreenSwitchableController::Apply(LevelState state) {
  for (const auto& ref : _switchableUiElements)
    if (GameScreenSwitchableUiElement* e = ref.Get()) e->Apply(state);
}
