#pragma once
// A button that plays a haptic tick of its strength when clicked.
#include "ui/ButtonBase.h"

class HapticButton : public ButtonBase {
  ENGINE_TYPE(HapticButton)

 public:
  // The haptic impact kinds (Light 0, Medium 1, Heavy 2, Selection 3, Success 4, Warning 5,
  // Failure 6, None 7), by name.
  static const char* ImpactName(int impactFeedbackType);

  void Reflect(engine::Visitor& v) override;
  void Click() override;

  int ImpactFeedbackType() const { return impactFeedbackType; }

 protected:
  // Medium by default.
  int impactFeedbackType = 1;
};
