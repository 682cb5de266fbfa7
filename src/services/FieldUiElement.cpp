/*
 * Passes text between an entry and its input field; without a field, reading gives empty text.
 */
#include "services/FieldUiElement.h"

#include "platform/ui/InputField.h"

namespace Marketing {

void FieldUiElement::Reflect(engine::Visitor& v) {
  UiElementBase::Reflect(v);
  v("_text", _text);
}

std::string FieldUiElement::Value() const {
  const engine::InputField* field = _text.Get();
  return field ? field->GetText() : std::string();
}

void FieldUiElement::SetValue(const std::string& value) {
  // Listeners of the field aren't told, so filling in a default doesn't count as an edit.
  if (engine::InputField* field = _text.Get()) field->SetTextWithoutNotify(value);
}

engine::InputField* FieldUiElement::Field() const { return _text.Get(); }

}  // namespace Marketing
