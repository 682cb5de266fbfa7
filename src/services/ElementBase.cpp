/*
 * Links an entry to its view; a null view only clears the stored reference.
 */
#include "services/ElementBase.h"

namespace Marketing {

void ElementBase::SetUiElement(UiElementBase* view) {
  _uiElementBase = view;
  if (!view) return;
  view->SetLabel(Label);
  view->OnApplied.Subscribe(view, [this] { OnValueApplied(); });
}

}  // namespace Marketing
