#pragma once
// A choice among option texts; its value is the chosen option's text, applied by the apply
// button. Setting the value does nothing.
#include <vector>

#include "services/UiElementBase.h"

namespace engine {
class Dropdown;
}

namespace Marketing {

class EnumUiElement : public UiElementBase {
  ENGINE_TYPE(EnumUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  std::string Value() const override;
  void SetValue(const std::string&) override {}
  void SetValues(const std::vector<std::string>& values);
  engine::Dropdown* Dropdown() const;

 private:
  engine::Ref<engine::Dropdown> _dropdown;
};

}  // namespace Marketing
