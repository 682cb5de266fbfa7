#include "ui/MenuPanelPopupBase.h"

#include "core/GameStateManager.h"
#include "platform/scene/TypeRegistry.h"

void MenuPanelPopupBase::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_menuPanelButtons", _menuPanelButtons);
}

void MenuPanelPopupBase::Show() {
  const bool wasActive = IsActive();
  PopupBase::Show();
  if (!wasActive) Subscribe();
}

void MenuPanelPopupBase::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  Unsubscribe();
}

void MenuPanelPopupBase::Subscribe() {
  Unsubscribe();
  engine::Ref<MenuPanelPopupBase> self(this);
  _stateSubscription = GameStateManager::Instance()->OnGameStateChanged.Subscribe([self](GameState state) {
    if (self) self->GameStateManagerOnGameStateChanged(state);
  });
  for (const auto& ref : _menuPanelButtons)
    if (MenuPanelButton* tab = ref.Get())
      _tabSubscriptions.emplace_back(ref, tab->OnSelected.Subscribe([self](MenuPanelButton* selected) {
        if (self) self->MenuPanelButtonOnSelected(selected);
      }));
}

void MenuPanelPopupBase::Unsubscribe() {
  if (GameStateManager::HasInstance()) GameStateManager::Instance()->OnGameStateChanged.Unsubscribe(_stateSubscription);
  _stateSubscription = Event<GameState>::NoId;
  for (const auto& [ref, id] : _tabSubscriptions)
    if (MenuPanelButton* tab = ref.Get()) tab->OnSelected.Unsubscribe(id);
  _tabSubscriptions.clear();
}

void MenuPanelPopupBase::HideAllPanels() {
  for (const auto& ref : _menuPanelButtons)
    if (MenuPanelButton* tab = ref.Get()) tab->SwitchSelectionActivity(false);
}

void MenuPanelPopupBase::MenuPanelButtonOnSelected(MenuPanelButton* selected) {
  HideAllPanels();
  if (selected) selected->SwitchSelectionActivity(true);
}

void MenuPanelPopupBase::GameStateManagerOnGameStateChanged(GameState state) {
  if (state == GameState::Menu) HideAllPanels();
}

ENGINE_REGISTER_COMPONENT(MenuPanelPopupBase)
