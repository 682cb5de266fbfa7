/*
 * Passes taps on a section's tab on as an event, listening to the button only between Show and
 * Hide.
 */
#include "skins/SelectShopSectionButton.h"

void SelectShopSectionButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_selectSectionButton", _selectSectionButton);
  v("_switchable", _switchable);
}

void SelectShopSectionButton::Show() {
  _click.Add(this, _selectSectionButton.Get(), [this] { OnSectionButtonClicked.Invoke(); });
}

void SelectShopSectionButton::Hide() { _click.Remove(); }
