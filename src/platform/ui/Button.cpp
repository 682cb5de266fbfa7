#include "platform/ui/Button.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _onClick.Invoke();
}

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine
