#pragma once
// Something with two looks, on and off (a tinted icon, a label, a button).
#include "platform/scene/Behaviour.h"

class SwitchableUiElementBase : public engine::Behaviour {
  ENGINE_TYPE(SwitchableUiElementBase)

 public:
  virtual void SwitchActivity(bool isActive) {}
};
