/*
 * Supplies what drawn interface elements share: finding their rectangle and canvas, a rectangular
 * hit test, and the final colour. Subclasses pass Populate's group alpha to DrawColor.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("color", _color);
  // The tint is left out, since widgets set it at run time.
  v("raycastTarget", _raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::Raycast(const Vector2& screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ScreenRect().Contains(screenPoint);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * groupAlpha};
}

}  // namespace engine
