#include "retention/RetentionMenuButton.h"

void RetentionMenuButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_badgeSwitcher", _badgeSwitcher);
}

void RetentionMenuButton::Show() {
  engine::Ref<RetentionMenuButton> self(this);
  _click.Add(_button.Get(), [self] {
    if (self) self->OnClicked();
  });
  Refresh();
}

void RetentionMenuButton::Hide() { _click.Remove(); }

void RetentionMenuButton::Refresh() { _badgeSwitcher.SwitchActivity(IsSomethingWaiting(), true); }
