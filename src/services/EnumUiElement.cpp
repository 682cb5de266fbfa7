/*
 * Connects an entry to a dropdown: fills in the options and reads back the text of the chosen one.
 */
#include "services/EnumUiElement.h"

#include "platform/ui/Dropdown.h"

namespace Marketing {

void EnumUiElement::Reflect(engine::Visitor& v) {
  UiElementBase::Reflect(v);
  v("_dropdown", _dropdown);
}

std::string EnumUiElement::Value() const {
  const engine::Dropdown* dropdown = _dropdown.Get();
  // An empty list has no option to index, so it reads as empty text, like a missing dropdown.
  if (!dropdown || dropdown->Options().empty()) return {};
  return dropdown->Options()[static_cast<size_t>(dropdown->Value())].text;
}

void EnumUiElement::SetValues(const std::vector<std::string>& values) {
  if (engine::Dropdown* dropdown = _dropdown.Get()) {
    dropdown->AddOptions(values);
    dropdown->RefreshShownValue();
  }
}

engine::Dropdown* EnumUiElement::Dropdown() const { return _dropdown.Get(); }

}  // namespace Marketing
