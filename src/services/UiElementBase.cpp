/*
 * Wires the apply button to Apply and writes the label, skipping whichever of the two isn't set.
 */
#include "services/UiElementBase.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Marketing {

void UiElementBase::Reflect(engine::Visitor& v) {
  v("_label", _label);
  v("_applyButton", _applyButton);
}

// An override has to call this, or the apply button stays unconnected.
void UiElementBase::Awake() {
  if (engine::Button* button = _applyButton.Get()) _applyClick.Add(this, button, [this] { Apply(); });
}

void UiElementBase::SetLabel(const std::string& label) {
  if (engine::Text* text = _label.Get()) text->SetText(label);
}

}  // namespace Marketing
