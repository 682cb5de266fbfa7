#include "ui/ChangeGameStateButton.h"

#include "core/GameStateManager.h"

void ChangeGameStateButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_switchState", _switchState);
}

void ChangeGameStateButton::Show() {
  engine::Ref<ChangeGameStateButton> self(this);
  _click.Add(_button.Get(), [self] {
    if (self) GameStateManager::Instance()->SetGameState(self->_switchState);
  });
}

void ChangeGameStateButton::Hide() { _click.Remove(); }
