/*
 * Applies the on/off state to one aspect of a button, chosen by the authored switch type. Without
 * a button, or with None, nothing happens.
 */
#include "ui/SwitchableUiButtonElement.h"

#include "platform/scene/GameObject.h"

void SwitchableUiButtonElement::Reflect(engine::Visitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v("_button", _button);
  v("_switchType", _switchType);
}

void SwitchableUiButtonElement::SwitchActivity(bool isActive) {
  engine::Button* button = _button.Get();
  if (!button) return;
  switch (_switchType) {
    case SwitchType::Enabling:
      button->SetEnabled(isActive);
      break;
    case SwitchType::Interactable:
      button->SetInteractable(isActive);
      break;
    case SwitchType::Activity:
      // Acts on the button's whole object, so everything beneath it goes too.
      button->gameObject()->SetActive(isActive);
      break;
    case SwitchType::None:
      break;
  }
}
