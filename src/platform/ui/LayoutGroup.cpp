/*
 * Gives layout groups their common groundwork: their own rectangle, the children that take part,
 * and the step from alignment and padding to a position. Both lookups are kept with a structure
 * stamp and repeated once the stamp differs.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("padding", _padding);
  v("childAlignment", _childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const {
  GameObject* go = gameObject();
  const UiStructure::Stamp now = UiStructure::Stamp::Now(go ? go->GetScene() : nullptr, go);
  // Without a scene the stamp is not relied on, and the rectangle is looked up on each call.
  if (now.scene && now == _rectStamp && _rect) return _rect;
  _rect = RectTransform::Ensure(go);
  // Adding the rectangle moved the count on; the stamp is taken after it.
  _rectStamp = UiStructure::Stamp::Now(go ? go->GetScene() : nullptr, go);
  return _rect;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  Transform* t = transform();
  if (!t) return children;
  const UiStructure::Stamp now = UiStructure::Stamp::Now(gameObject()->GetScene(), t);
  if (!(now.scene && now == _childrenStamp)) {
    _childRects.clear();
    for (Transform* child : t->Children())
      if (auto* rect = RectTransform::Of(child->gameObject())) _childRects.push_back(rect);
    _childrenStamp = now;
  }
  for (RectTransform* rect : _childRects)
    if (!LayoutUtility::IgnoresLayout(rect)) children.push_back(rect);
  return children;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  float available = rectTransform()->rect().size()[axis];
  // With 300 available, 200 required and padding of 10 at both ends, 80 is left over; an alignment
  // fraction of 0.5 starts the block at 50. The surplus is negative when the children need more
  // than there is.
  float surplus = available - required - _padding.Total(axis);
  return _padding.Start(axis) + surplus * AlignmentFraction(_childAlignment, axis);
}

void LayoutGroup::PlaceChild(RectTransform* child, int axis, float position, float size) {
  // Positions on axis 1 are measured down from the top edge.
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                       size);
}

}  // namespace engine
