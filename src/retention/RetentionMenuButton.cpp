/*
 * Show hooks up the tap and sets the badge, Hide drops the tap; derived buttons override OnClicked
 * and IsSomethingWaiting to supply the behaviour.
 */
#include "retention/RetentionMenuButton.h"

void RetentionMenuButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_badgeSwitcher", _badgeSwitcher);
}

void RetentionMenuButton::Show() {
  _click.Add(this, _button.Get(), [this] {
    OnClicked();
  });
  Refresh();
}

void RetentionMenuButton::Hide() { _click.Remove(); }

void RetentionMenuButton::Refresh() { _badgeSwitcher.SwitchActivity(IsSomethingWaiting(), true); }
