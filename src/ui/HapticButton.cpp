#include "ui/HapticButton.h"

#include "platform/scene/TypeRegistry.h"

const char* HapticButton::ImpactName(int impactFeedbackType) {
  static const char* const names[] = {"Light", "Medium", "Heavy", "Selection", "Success", "Warning", "Failure", "None"};
  if (impactFeedbackType < 0 || impactFeedbackType > 7) return "None";
  return names[impactFeedbackType];
}

void HapticButton::Reflect(engine::Visitor& v) {
  ButtonBase::Reflect(v);
  v("impactFeedbackType", impactFeedbackType);
}

void HapticButton::Click() {
  // SEAM(haptics): play the impact kind impactFeedbackType through the haptics plugin.
}

ENGINE_REGISTER_COMPONENT(HapticButton)
