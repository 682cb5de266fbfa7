#pragma once
// Told when a finger comes over the object or one of its children.
#include "platform/ui/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

}  // namespace engine
