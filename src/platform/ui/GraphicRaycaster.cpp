/*
 * Decides whether touches may reach a graphic, allowing them unless its nearest canvas has a
 * raycaster that is switched off.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {

bool GraphicRaycaster::AllowsHits(const Graphic* graphic) {
  Canvas* canvas = graphic ? graphic->canvas() : nullptr;
  if (!canvas) return true;
  auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
  return !raycaster || raycaster->Enabled();
}

}  // namespace engine
