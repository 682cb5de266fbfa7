#pragma once
#include "services/CallbackElement.h"

namespace Marketing {

// An entry that writes its default value into the view as text when it takes the view.
template <class T>
class FieldElement : public CallbackElement<T> {
 public:
  FieldElement(std::string label, std::function<void(T)> applyCallback, T defaultValue)
      : CallbackElement<T>(std::move(label), std::move(applyCallback)), _defaultValue(std::move(defaultValue)) {}

  void SetUiElement(UiElementBase* view) override {
    CallbackElement<T>::SetUiElement(view);
    if (view) view->SetValue(Text(_defaultValue));
  }

 private:
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) return value;
    else if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
    else return std::to_string(value);
  }
  T _defaultValue;
};

}  // namespace Marketing
