/*
 * Extends the toggle's refresh with a label, so the element, text and color all follow one state.
 */
#include "ui/SwitchableUiButton.h"

void SwitchableUiButton::Reflect(engine::Visitor& v) {
  SwitchableUiImage::Reflect(v);
  v("_text", _text);
  v("_enabledText", _enabledText);
  v("_disabledText", _disabledText);
  v("_enabledColor", _enabledColor);
  v("_disabledColor", _disabledColor);
}

void SwitchableUiButton::Refresh(bool isActive) {
  SwitchableUiImage::Refresh(isActive);
  // The label is optional; without one only the base look changes.
  if (engine::Text* label = _text.Get()) {
    label->SetText(isActive ? _enabledText : _disabledText);
    label->SetColor(isActive ? _enabledColor : _disabledColor);
  }
}
