/*
 * Applies an on/off state to a label by recolouring it, replacing its words, or both.
 */
#include "ui/SwitchableUiTextElement.h"

void SwitchableUiTextElement::Reflect(engine::Visitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v("_text", _text);
  v("_type", _type);
  v("_enableColor", _enableColor);
  v("_disableColor", _disableColor);
  v("_enableText", _enableText);
  v("_disableText", _disableText);
}

void SwitchableUiTextElement::SwitchActivity(bool isActive) {
  engine::Text* label = _text.Get();
  if (!label) return;
  // Each bit is tested on its own, so a type of 3 passes both checks and 0 leaves the label
  // untouched.
  const int bits = static_cast<int>(_type);
  if (bits & static_cast<int>(SwitchType::Color)) label->SetColor(isActive ? _enableColor : _disableColor);
  if (bits & static_cast<int>(SwitchType::Text)) label->SetText(isActive ? _enableText : _disableText);
}
