#pragma once
// A haptic button of the demo screens that names its strength on its label.
#include "platform/ui/Text.h"
#include "ui/HapticButton.h"

class DemoHapticCallButton : public HapticButton {
  ENGINE_TYPE(DemoHapticCallButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void Create() override;

 private:
  engine::Ref<engine::Text> _hapticNameText;
};
