/*
 * Plays the configured impact on a click and finds an impact's name by searching the enum's name
 * table for its value.
 */
#include "ui/HapticButton.h"
#include "platform/haptics/Haptics.h"

const char* HapticButton::ImpactName(HapticImpactType impactFeedbackType) {
  for (const auto& [name, value] : engine::EnumNames<HapticImpactType>::Values())
    if (value == impactFeedbackType) return name;
  return "None";
}

void HapticButton::Reflect(engine::Visitor& v) {
  ButtonBase::Reflect(v);
  v("impactFeedbackType", impactFeedbackType);
}

void HapticButton::Click() { engine::Haptics::Impact(impactFeedbackType); }
