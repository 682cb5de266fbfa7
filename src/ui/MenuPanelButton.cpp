/*
 * Keeps a tab's selected flag and lets its toggle image read that flag through a callback. Show
 * derives the flag from the game state, a tap sets it, and the owning panel changes it through
 * SwitchSelectionActivity.
 */
#include "ui/MenuPanelButton.h"

#include "core/GameStateManager.h"
#include "platform/scene/OwnedCallback.h"

void MenuPanelButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_selectSwitchableUiImage", _selectSwitchableUiImage);
  v("_changeGameStateButton", _changeGameStateButton);
}

void MenuPanelButton::Initialize(const ScreenShowInfoPtr&) {
  SwitchableUiImage* toggle = _selectSwitchableUiImage.Get();
  if (!toggle) return;
  toggle->Initialize(
      engine::OwnedCallback(this,
                            [this] {
                              // Set before the event, so that listeners already find the tab
                              // selected.
                              _isSelected = true;
                              OnSelected.Invoke(this);
                            }),
      engine::OwnedCallback(this, [this] { return _isSelected; }));
}

void MenuPanelButton::Show() {
  const ChangeGameStateButton* stateButton = _changeGameStateButton.Get();
  // A tab without a state button shows as unselected.
  SwitchSelectionActivity(stateButton && GameStateManager::Instance()->GameState() == stateButton->SwitchState());
}

void MenuPanelButton::SwitchSelectionActivity(bool isSelected) {
  // The flag changes before the refresh, because the toggle reads it back.
  _isSelected = isSelected;
  if (SwitchableUiImage* toggle = _selectSwitchableUiImage.Get()) toggle->Refresh();
}
