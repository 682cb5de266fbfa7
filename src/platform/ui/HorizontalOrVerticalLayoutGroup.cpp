/*
 * Lays children out in a line, with one code path for rows and columns: _vertical decides which
 * axis is the main one. ChildSizes gives each child's minimum, preferred and flexible size, and
 * Totals combines them into the group's own sizes. SetLayout uses the same figures, so the sizes
 * reported and the space handed out agree.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Reflect(Visitor& v) {
  LayoutGroup::Reflect(v);
  v("spacing", _spacing);
  v("controlChildWidth", _controlChildSize[0]);
  v("controlChildHeight", _controlChildSize[1]);
  v("childForceExpandWidth", _childForceExpand[0]);
  v("childForceExpandHeight", _childForceExpand[1]);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child,
                                                                                   int axis) const {
  Sizes s;
  if (ControlChildSize(axis)) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    s.min = s.preferred = child->rect().size()[axis];
  }
  if (ChildForceExpand(axis)) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
  float padding = Padding().Total(axis);
  Sizes total{padding, padding, 0.f};
  std::vector<RectTransform*> children = LayoutChildren();
  bool main = IsMainAxis(axis);
  for (RectTransform* child : children) {
    Sizes s = ChildSizes(child, axis);
    // Along the line sizes add up; across it the largest child decides.
    if (main) {
      total.min += s.min + _spacing;
      total.preferred += s.preferred + _spacing;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min + padding);
      total.preferred = std::max(total.preferred, s.preferred + padding);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (main && !children.empty()) {
    // The loop added a spacing after every child, but there is one gap fewer than children.
    total.min -= _spacing;
    total.preferred -= _spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  float size = rectTransform()->rect().size()[axis];
  std::vector<RectTransform*> children = LayoutChildren();
  if (!IsMainAxis(axis)) {
    float inner = size - Padding().Total(axis);
    for (RectTransform* child : children) {
      Sizes s = ChildSizes(child, axis);
      // With 80 inside the padding, a child of minimum 20 and preferred 50 gets 50, or 80 if
      // flexible. The inner max keeps the upper bound from falling below the lower, which
      // std::clamp requires.
      float childSize = ControlChildSize(axis) ? std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred))
                                               : s.preferred;
      PlaceChild(child, axis, StartOffset(axis, childSize), childSize);
    }
    return;
  }

  Sizes total = Totals(axis);
  float position = Padding().Start(axis);
  float flexibleShare = 0.f;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // With no flexible child to absorb the surplus, the whole block is aligned instead.
    if (total.flexible <= 0) position = StartOffset(axis, total.preferred - Padding().Total(axis));
    else flexibleShare = surplus / total.flexible;
  }
  // Between the minimum and preferred sizes when the room is short of preferred.
  float blend = total.min != total.preferred ? math::Clamp01((size - total.min) / (total.preferred - total.min)) : 0.f;
  for (RectTransform* child : children) {
    Sizes s = ChildSizes(child, axis);
    // With room for 150 between totals of 100 and 200, blend is 0.5 and a child of 40 to 100 gets
    // 70. With a surplus of 60 over a flexible total of 3, a child of flexible 2 gains 40.
    float childSize = math::LerpUnclamped(s.min, s.preferred, blend) + s.flexible * flexibleShare;
    PlaceChild(child, axis, position, childSize);
    position += childSize + _spacing;
  }
}

}  // namespace engine
