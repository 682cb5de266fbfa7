#pragma once
// A tab of the menu panel: selected while the game is in its tab's state; a tap selects it.
#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "ui/ChangeGameStateButton.h"
#include "ui/IScreenComponent.h"
#include "ui/SwitchableUiImage.h"

class MenuPanelButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(MenuPanelButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void SwitchSelectionActivity(bool isSelected);

  bool IsSelected() const { return _isSelected; }
  ChangeGameStateButton* StateButton() const { return _changeGameStateButton.Get(); }

  Event<MenuPanelButton*> OnSelected;

 private:
  engine::Ref<SwitchableUiImage> _selectSwitchableUiImage;
  engine::Ref<ChangeGameStateButton> _changeGameStateButton;
  bool _isSelected = false;
};
