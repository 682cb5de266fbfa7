#pragma once
// Base of the components that place their children: the padding inside the rectangle,
// where children sit when they need less room than there is, and the list of children
// that take part (active ones that do not ignore layout).
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
  ENGINE_TYPE(LayoutGroup)

 public:
  void Reflect(Visitor& v) override;

  const RectOffset& Padding() const { return _padding; }
  void SetPadding(const RectOffset& padding) { _padding = padding; }
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor anchor) { _childAlignment = anchor; }

  RectTransform* rectTransform() const;
  // The children's rectangles that take part, in sibling order. Which children have
  // rectangles is kept while the interface tree keeps its shape; whether they take part is
  // asked each time.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  // Where a block `required` long (padding not included) starts along the axis.
  float StartOffset(int axis, float required) const;
  static void PlaceChild(RectTransform* child, int axis, float position, float size);

 private:
  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  mutable UiStructure::Stamp _rectStamp;
  mutable RectTransform* _rect = nullptr;
  mutable UiStructure::Stamp _childrenStamp;
  mutable std::vector<RectTransform*> _childRects;
};

}  // namespace engine
