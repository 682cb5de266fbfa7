#pragma once
// A screen's button that switches the game to its state (the shop tab, back to the menu).
#include "core/GameState.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"

class ChangeGameStateButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ChangeGameStateButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;

  GameState SwitchState() const { return _switchState; }

 private:
  engine::Ref<engine::Button> _button;
  GameState _switchState = GameState::Menu;
  ButtonClickSubscription _click;
};
