#pragma once
// A text field; its value is the text, applied by the apply button.
#include "services/UiElementBase.h"

namespace engine {
class InputField;
}

namespace Marketing {

class FieldUiElement : public UiElementBase {
  ENGINE_TYPE(FieldUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  std::string Value() const override;
  void SetValue(const std::string& value) override;
  engine::InputField* Field() const;

 private:
  engine::Ref<engine::InputField> _text;
};

}  // namespace Marketing
