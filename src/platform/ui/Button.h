#pragma once
// A widget that fires onClick when a finger presses and lifts on it while it is interactable.
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Button)

 public:
  UiEvent<>& OnClick() { return _onClick; }
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  UiEvent<> _onClick;
};

}  // namespace engine
