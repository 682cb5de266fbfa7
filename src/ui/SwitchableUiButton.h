#pragma once
// A toggle button whose label also reads and tints on and off.
#include <string>

#include "platform/ui/Text.h"
#include "ui/SwitchableUiImage.h"

class SwitchableUiButton : public SwitchableUiImage {
  ENGINE_TYPE(SwitchableUiButton)

 public:
  void Reflect(engine::Visitor& v) override;
  using SwitchableUiImage::Refresh;
  void Refresh(bool isActive) override;

 private:
  engine::Ref<engine::Text> _text;
  std::string _enabledText;
  std::string _disabledText;
  engine::Color _enabledColor = engine::Color::White();
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1.f};
};
