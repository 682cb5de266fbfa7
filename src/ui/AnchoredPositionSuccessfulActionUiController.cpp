/*
 * Converts between a marker's x position and a fraction of its root's width. Create reads that
 * width once, so it has to run before the ratio methods are useful, and a later resize is not
 * noticed.
 */
#include "ui/AnchoredPositionSuccessfulActionUiController.h"

void AnchoredPositionSuccessfulActionUiController::Reflect(engine::Visitor& v) {
  SuccessfulActionUiController::Reflect(v);
  v("_arrowRootRect", _arrowRootRect);
}

void AnchoredPositionSuccessfulActionUiController::Create() {
  if (engine::RectTransform* root = _arrowRootRect.Get()) _rootRectSize = root->SizeDelta().x;
}

float AnchoredPositionSuccessfulActionUiController::CurrentValue() const {
  return _movingTransform ? _movingTransform->AnchoredPosition().x : 0.f;
}

void AnchoredPositionSuccessfulActionUiController::SetCurrentValue(float value) {
  if (engine::RectTransform* moving = _movingTransform.Get())
    moving->SetAnchoredPosition({value, moving->AnchoredPosition().y});
}

float AnchoredPositionSuccessfulActionUiController::CurrentRatio() const {
  // With a width of 200, an x of 50 gives 0.25. A zero or unread width gives 0 instead of dividing
  // by it.
  return _rootRectSize > 0.f ? CurrentValue() / _rootRectSize : 0.f;
}

void AnchoredPositionSuccessfulActionUiController::ApplyRatio(float ratio) { SetCurrentValue(ratio * _rootRectSize); }
