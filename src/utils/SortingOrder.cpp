/*
 * Applies one order number twice on Awake, as the renderers' sorting order and as a small lift of
 * the object.
 */
#include "utils/SortingOrder.h"

#include "platform/scene/GameObject.h"

void SortingOrder::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("sortingRender", sortingRender);
  v("sortingRenderName", sortingRenderName);
  v("mesh", mesh);
  v("spriteRenderer", spriteRenderer);
  v("shouldChangeTransform", shouldChangeTransform);
}

void SortingOrder::Awake() {
  // Both are cast to the base type so that one loop serves them; either may be unassigned.
  for (engine::Renderer* renderer : {static_cast<engine::Renderer*>(mesh.Get()),
                                     static_cast<engine::Renderer*>(spriteRenderer.Get())}) {
    if (!renderer) continue;
    renderer->SetSortingLayerName(sortingRenderName);
    renderer->SetSortingOrder(sortingRender);
  }
  // Added to the authored local position, along the parent's up axis: order 5 lifts by 0.005, and
  // a negative order lowers the object.
  if (shouldChangeTransform)
    transform()->SetLocalPosition(transform()->LocalPosition() +
                                  engine::math::Up() * (static_cast<float>(sortingRender) * HeightPerOrder));
}
