/*
 * Keeps the tabs exclusive while the panel is shown: each tab reports its selection, and the panel
 * then clears the whole row and selects that tab again. The subscriptions start with the first
 * show and end with Hide.
 */
#include "ui/MenuPanelPopupBase.h"

#include "core/GameStateManager.h"

void MenuPanelPopupBase::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_menuPanelButtons", _menuPanelButtons);
}

void MenuPanelPopupBase::Show() {
  // Read before the base show, after which a first show could not be told from a repeated one.
  const bool wasActive = IsActive();
  PopupBase::Show();
  if (!wasActive) Subscribe();
}

void MenuPanelPopupBase::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _shownSubscriptions.clear();
}

void MenuPanelPopupBase::Subscribe() {
  _shownSubscriptions.clear();
  _shownSubscriptions.push_back(GameStateManager::Instance()->OnGameStateChanged.SubscribeScoped(
      this, [this](GameState state) { GameStateManagerOnGameStateChanged(state); }));
  for (const auto& ref : _menuPanelButtons)
    if (MenuPanelButton* tab = ref.Get())
      _shownSubscriptions.push_back(tab->OnSelected.SubscribeScoped(
          this, [this](MenuPanelButton* selected) { MenuPanelButtonOnSelected(selected); }));
}

void MenuPanelPopupBase::HideAllPanels() {
  for (const auto& ref : _menuPanelButtons)
    if (MenuPanelButton* tab = ref.Get()) tab->SwitchSelectionActivity(false);
}

void MenuPanelPopupBase::MenuPanelButtonOnSelected(MenuPanelButton* selected) {
  // The tapped tab has already set its own flag, so it is cleared with the rest and then set
  // again.
  HideAllPanels();
  if (selected) selected->SwitchSelectionActivity(true);
}

void MenuPanelPopupBase::GameStateManagerOnGameStateChanged(GameState state) {
  if (state == GameState::Menu) HideAllPanels();
}
