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

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Ensure(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  if (!transform()) return children;
  for (Transform* child : transform()->Children()) {
    auto* rect = child->gameObject()->GetComponent<RectTransform>();
    if (rect && !LayoutUtility::IgnoresLayout(rect)) children.push_back(rect);
  }
  return children;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  float available = rectTransform()->rect().size()[axis];
  float surplus = available - required - _padding.Total(axis);
  return _padding.Start(axis) + surplus * AlignmentFraction(_childAlignment, axis);
}

void LayoutGroup::PlaceChild(RectTransform* child, int axis, float position, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                       size);
}

}  // namespace engine
