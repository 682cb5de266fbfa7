#pragma once
// Something a canvas draws in its object's rectangle. The colour is the authored colour;
// the tint is set by widgets (a button darkening while pressed) and multiplies it, and the
// alpha of canvas groups above multiplies both. Graphics with raycastTarget on are what
// touches hit.
#include "platform/scene/Behaviour.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiStructure.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour, public ILayoutElement {
  ENGINE_TYPE(Graphic)

 public:
  void Reflect(Visitor& v) override;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  const Color& Tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }

  // The object's rect transform, added when it has none.
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) the object.
  Canvas* canvas() const;

  // Whether a touch at this screen point lands on the graphic.
  virtual bool Raycast(const Vector2& screenPoint) const;
  // Appends the quads of this graphic; groupAlpha is the canvas groups' combined alpha.
  virtual void Populate(UiDrawList& list, float groupAlpha) const = 0;

 protected:
  // Colour times tint, with the group alpha applied.
  Color DrawColor(float groupAlpha) const;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
  UiStructure::Member _member;
};

}  // namespace engine
