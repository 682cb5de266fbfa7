/*
 * Writes the impact kind's name on the label after the base creation; the label is optional.
 */
#include "ui/DemoHapticCallButton.h"

void DemoHapticCallButton::Reflect(engine::Visitor& v) {
  HapticButton::Reflect(v);
  v("_hapticNameText", _hapticNameText);
}

void DemoHapticCallButton::Create() {
  HapticButton::Create();
  if (engine::Text* label = _hapticNameText.Get()) label->SetText(ImpactName(impactFeedbackType));
}
