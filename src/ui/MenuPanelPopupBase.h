#pragma once
// The menu's tab bar: one tab selected at a time, none once the game is back in the menu.
#include <vector>

#include "core/GameState.h"
#include "core/Subscription.h"
#include "ui/MenuPanelButton.h"
#include "ui/PopupBase.h"

class MenuPanelPopupBase : public PopupBase {
  ENGINE_TYPE(MenuPanelPopupBase)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  // Deselects every tab.
  void HideAllPanels();

 private:
  void Subscribe();
  void MenuPanelButtonOnSelected(MenuPanelButton* selected);
  void GameStateManagerOnGameStateChanged(GameState state);

  std::vector<engine::Ref<MenuPanelButton>> _menuPanelButtons;
  // The game state and every tab, while the panel is shown.
  std::vector<Subscription> _shownSubscriptions;
};
