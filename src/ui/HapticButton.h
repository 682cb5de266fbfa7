#pragma once
// A button that plays a haptic tick of its strength when clicked.
#include "core/HapticImpactType.h"
#include "ui/ButtonBase.h"

class HapticButton : public ButtonBase {
  ENGINE_TYPE(HapticButton)

 public:
  // The impact kind's name ("Medium"); "None" for a value outside the kinds.
  static const char* ImpactName(HapticImpactType impactFeedbackType);

  void Reflect(engine::Visitor& v) override;
  void Click() override;

  HapticImpactType ImpactFeedbackType() const { return impactFeedbackType; }

 protected:
  HapticImpactType impactFeedbackType = HapticImpactType::Medium;
};
