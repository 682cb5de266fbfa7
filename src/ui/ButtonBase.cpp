#include "ui/ButtonBase.h"

void ButtonBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("button", button);
}

void ButtonBase::Create() {
  if (!button) button = GetComponent<engine::Button>();
}

void ButtonBase::Show() {
  engine::Ref<ButtonBase> self(this);
  _click.Add(button.Get(), [self] {
    if (self) self->Click();
  });
}

void ButtonBase::Hide() { _click.Remove(); }
