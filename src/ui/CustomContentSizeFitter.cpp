/*
 * Measures the source rectangle along each constrained axis and writes the result plus padding
 * into its own size delta. A changed fit mode, enabling, showing and hiding all end in SetDirty,
 * which lays out both axes. Only showing puts this off to the end of the frame, and only when
 * there is a delay manager.
 */
#include "ui/CustomContentSizeFitter.h"

#include "core/DelayManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

void CustomContentSizeFitter::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_horizontalFit", _horizontalFit);
  v("_verticalFit", _verticalFit);
  v("_sourceRect", _sourceRect);
  v("_horizontalPadding", _horizontalPadding);
  v("_verticalPadding", _verticalPadding);
}

engine::RectTransform* CustomContentSizeFitter::CurrentRectTransform() const {
  return engine::RectTransform::Ensure(gameObject());
}

engine::RectTransform* CustomContentSizeFitter::SourceRectTransform() const {
  // Without a source the rectangle is sized from its own measure.
  return _sourceRect ? _sourceRect.Get() : CurrentRectTransform();
}

void CustomContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (mode == _horizontalFit) return;
  _horizontalFit = mode;
  SetDirty();
}

void CustomContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == _verticalFit) return;
  _verticalFit = mode;
  SetDirty();
}

// Axis 0 is horizontal, any other value vertical. A preferred width of 120 with a horizontal
// padding of 16 gives a width delta of 136, and the height delta is written back unchanged.
void CustomContentSizeFitter::SetLayout(int axis) {
  const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
  if (mode == FitMode::Unconstrained) return;
  const engine::RectTransform* source = SourceRectTransform();
  const float measured = mode == FitMode::MinSize ? engine::LayoutUtility::GetMinSize(source, axis)
                                                  : engine::LayoutUtility::GetPreferredSize(source, axis);
  engine::RectTransform* own = CurrentRectTransform();
  engine::Vector2 size = own->SizeDelta();
  (axis == 0 ? size.x : size.y) = measured + (axis == 0 ? _horizontalPadding : _verticalPadding);
  own->SetSizeDelta(size);
}

void CustomContentSizeFitter::SetDirty() {
  ++_dirtyCount;
  SetLayout(0);
  SetLayout(1);
}

void CustomContentSizeFitter::Show() {
  // Measuring at once could miss content that changes later in the same frame.
  if (DelayManager* delays = DelayManager::Instance()) delays->ExecuteInEndOnFrame(this, [this] { SetDirty(); });
  else SetDirty();
}

void CustomContentSizeFitter::Hide() { SetDirty(); }
