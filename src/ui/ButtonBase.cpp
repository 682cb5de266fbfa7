/*
 * Connects Click to the button between Show and Hide, using the component's own button if none is
 * assigned.
 */
#include "ui/ButtonBase.h"

void ButtonBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("button", button);
}

void ButtonBase::Create() {
  if (!button) button = GetComponent<engine::Button>();
}

void ButtonBase::Show() {
  _click.Add(this, button.Get(), [this] {
    Click();
  });
}

void ButtonBase::Hide() { _click.Remove(); }
