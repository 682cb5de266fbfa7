#pragma once
// Told when the event system makes the object the selected one (an input field gets focus).
#include "platform/ui/PointerEventData.h"

namespace engine {

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(const PointerEventData& eventData) = 0;
};

}  // namespace engine
