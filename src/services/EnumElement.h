/*
 * An entry that hands its list of option texts to the view, after the base class has linked the
 * two.
 */
#pragma once
// A choice among option texts; the chosen text reaches the callback.
#include <vector>

#include "services/CallbackElement.h"
#include "services/EnumUiElement.h"

namespace Marketing {

class EnumElement final : public CallbackElement<std::string> {
 public:
  EnumElement(std::string label, std::function<void(std::string)> applyCallback, std::vector<std::string> values)
      : CallbackElement(std::move(label), std::move(applyCallback)), _values(std::move(values)) {}
  FeatureType Type() const override { return FeatureType::Enum; }
  void SetUiElement(UiElementBase* view) override {
    CallbackElement::SetUiElement(view);
    // Only a view that can list options gets them; for a null view or another kind the cast gives
    // null.
    if (auto* choice = dynamic_cast<EnumUiElement*>(view)) choice->SetValues(_values);
  }

 private:
  std::vector<std::string> _values;
};

}  // namespace Marketing
