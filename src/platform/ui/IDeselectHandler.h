#pragma once
// Told when the object stops being the selected one.
#include "platform/ui/PointerEventData.h"

namespace engine {

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(const PointerEventData& eventData) = 0;
};

}  // namespace engine
