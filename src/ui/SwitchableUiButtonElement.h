/*
 * Declares a switchable element that drives one button, with the way it does so held as authored
 * data.
 */
#pragma once
// A button that is on or off: enabled, interactable or present, as authored.
#include "platform/ui/Button.h"
#include "ui/SwitchableUiElementBase.h"

class SwitchableUiButtonElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiButtonElement)

 public:
  // These are exclusive choices, not bits: 3 means Activity alone, not Enabling together with
  // Interactable.
  enum class SwitchType { None = 0, Enabling = 1, Interactable = 2, Activity = 3 };

  void Reflect(engine::Visitor& v) override;
  void SwitchActivity(bool isActive) override;

 private:
  engine::Ref<engine::Button> _button;
  SwitchType _switchType = SwitchType::Interactable;
};

// Stands after the class because the nested enum must be declared before it can be named here.
ENGINE_ENUM_NAMES(SwitchableUiButtonElement::SwitchType, {"None", SwitchableUiButtonElement::SwitchType::None},
                  {"Enabling", SwitchableUiButtonElement::SwitchType::Enabling},
                  {"Interactable", SwitchableUiButtonElement::SwitchType::Interactable},
                  {"Activity", SwitchableUiButtonElement::SwitchType::Activity})
