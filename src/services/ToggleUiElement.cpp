/*
 * Ties a switch to the text value of a menu entry, applying both when the switch changes and when
 * SetValue is called.
 */
#include "services/ToggleUiElement.h"

#include "platform/ui/Toggle.h"

namespace Marketing {

void ToggleUiElement::Reflect(engine::Visitor& v) {
  UiElementBase::Reflect(v);
  v("_toggle", _toggle);
}

void ToggleUiElement::Awake() {
  UiElementBase::Awake();
  if (engine::Toggle* toggle = _toggle.Get()) toggle->OnValueChanged().AddListener(this, [this](bool) { Apply(); });
}

std::string ToggleUiElement::Value() const {
  const engine::Toggle* toggle = _toggle.Get();
  return toggle && toggle->IsOn() ? "True" : "False";
}

void ToggleUiElement::SetValue(const std::string& value) {
  // Set without notifying, as the listener from Awake would otherwise apply a changed value a
  // second time. Only the exact text "True" switches it on; "true" or "1" switches it off.
  if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(value == "True");
  Apply();
}

engine::Toggle* ToggleUiElement::Toggle() const { return _toggle.Get(); }

}  // namespace Marketing
