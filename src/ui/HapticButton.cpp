#include "ui/HapticButton.h"

const char* HapticButton::ImpactName(HapticImpactType impactFeedbackType) {
  for (const auto& [name, value] : engine::EnumNames<HapticImpactType>::Values())
    if (value == impactFeedbackType) return name;
  return "None";
}

void HapticButton::Reflect(engine::Visitor& v) {
  ButtonBase::Reflect(v);
  v("impactFeedbackType", impactFeedbackType);
}

void HapticButton::Click() {
  // SEAM(haptics): play the impact kind impactFeedbackType through the haptics plugin.
}
