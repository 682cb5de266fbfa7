#pragma once
// What the event system knows about one finger while it is down: handlers receive it.
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

struct PointerEventData {
  // The finger (0 is also the mouse's left button).
  int pointerId = 0;
  // Screen pixels, origin at the bottom-left corner.
  Vector2 position{0.f};
  // Movement since the previous frame.
  Vector2 delta{0.f};
  Vector2 pressPosition{0.f};
  // The object that took the press (the first with a down or click handler), the object
  // under the finger when it pressed, and the object being dragged (or that would be).
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  // The object under the finger this frame.
  Ref<GameObject> pointerEnter;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Quick taps in the same place count up: 2 on a double tap.
  int clickCount = 0;
  bool dragging = false;
  // Cleared when a drag takes the finger away from the pressed object.
  bool eligibleForClick = false;
};

}  // namespace engine
