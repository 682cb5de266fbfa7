/*
 * Sets the object's own size, one axis per call, to the minimum or preferred size that
 * LayoutUtility reports for it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("horizontalFit", _fit[0]);
  v("verticalFit", _fit[1]);
}

void ContentSizeFitter::SetLayout(int axis) {
  FitMode mode = Fit(axis);
  // An unconstrained axis returns before the rect is touched, so a size set elsewhere stays.
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rect = RectTransform::Ensure(gameObject());
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
