/*
 * Supplies the rectangle used to measure an end, falling back to the one on its own object.
 */
#include "ui/CommonLocationUiSideElement.h"

#include "platform/scene/GameObject.h"

void CommonLocationUiSideElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rect", _rect);
}

engine::RectTransform* CommonLocationUiSideElement::Rect() const {
  return _rect ? _rect.Get() : engine::RectTransform::Ensure(gameObject());
}
