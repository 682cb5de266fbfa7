#pragma once
// One graphic under a screen point, as the event system's raycast reports it.
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  int sortingOrder = 0;
  // Place in the canvas's draw order; higher is drawn later, on top.
  int depth = 0;
  Vector2 screenPosition{0.f};

  bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
