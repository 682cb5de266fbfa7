#pragma once
// A label whose colour and/or words show on and off. The type is a set of bits: Color (1)
// tints, Text (2) swaps the words, 3 does both.
#include <string>

#include "platform/ui/Text.h"
#include "ui/SwitchableUiElementBase.h"

class SwitchableUiTextElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiTextElement)

 public:
  enum class SwitchType { None = 0, Color = 1, Text = 2 };

  void Reflect(engine::Visitor& v) override;
  void SwitchActivity(bool isActive) override;

  SwitchType Type() const { return _type; }
  engine::Text* Text() const { return _text.Get(); }

 private:
  engine::Ref<engine::Text> _text;
  SwitchType _type = SwitchType::Text;
  engine::Color _enableColor = engine::Color::White();
  engine::Color _disableColor{0.5f, 0.5f, 0.5f, 1.f};
  std::string _enableText;
  std::string _disableText;
};

ENGINE_ENUM_NAMES(SwitchableUiTextElement::SwitchType, {"None", SwitchableUiTextElement::SwitchType::None},
                  {"Color", SwitchableUiTextElement::SwitchType::Color},
                  {"Text", SwitchableUiTextElement::SwitchType::Text})
