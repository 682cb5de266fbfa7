/*
 * Hooks the button from Show to Hide; a click passes the serialized _switchState to the
 * GameStateManager.
 */
#include "ui/ChangeGameStateButton.h"

#include "core/GameStateManager.h"

void ChangeGameStateButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_switchState", _switchState);
}

void ChangeGameStateButton::Show() {
  _click.Add(this, _button.Get(), [this] {
    GameStateManager::Instance()->SetGameState(_switchState);
  });
}

void ChangeGameStateButton::Hide() { _click.Remove(); }
