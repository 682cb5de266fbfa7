#pragma once
// Told when a finger leaves the object and its children, or lifts.
#include "platform/ui/PointerEventData.h"

namespace engine {

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace engine
