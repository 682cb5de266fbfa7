/*
 * Forwards the state to each listed element, skipping empty references and itself, since a
 * self-entry would recurse without end.
 */
#include "ui/SwitchableUiGroupElement.h"

void SwitchableUiGroupElement::Reflect(engine::Visitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v("_switchableUiElements", _switchableUiElements);
}

void SwitchableUiGroupElement::SwitchActivity(bool isActive) {
  for (const auto& ref : _switchableUiElements)
    if (SwitchableUiElementBase* e = ref.Get(); e && e != this) e->SwitchActivity(isActive);
}
