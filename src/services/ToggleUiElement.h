#pragma once
// A switch: every change applies, and so does setting its value ("True" or "False").
#include "services/UiElementBase.h"

namespace engine {
class Toggle;
}

namespace Marketing {

class ToggleUiElement : public UiElementBase {
  ENGINE_TYPE(ToggleUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  std::string Value() const override;
  void SetValue(const std::string& value) override;
  engine::Toggle* Toggle() const;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Toggle> _toggle;
};

}  // namespace Marketing
