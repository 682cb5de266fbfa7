#pragma once
// Told every frame the dragging finger moves; having this handler is what makes an object draggable.
#include "platform/ui/PointerEventData.h"

namespace engine {

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
