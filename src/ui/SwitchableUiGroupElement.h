#pragma once
// Switches several switchable elements together, in list order.
#include <vector>

#include "ui/SwitchableUiElementBase.h"

class SwitchableUiGroupElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiGroupElement)

 public:
  void Reflect(engine::Visitor& v) override;
  void SwitchActivity(bool isActive) override;

 private:
  std::vector<engine::Ref<SwitchableUiElementBase>> _switchableUiElements;
};
