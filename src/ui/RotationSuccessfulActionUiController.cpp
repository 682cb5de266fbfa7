/*
 * Measures and sets a needle's local z angle for the timing gauge, converting between angle and
 * ratio through the _angles range.
 */
#include "ui/RotationSuccessfulActionUiController.h"

void RotationSuccessfulActionUiController::Reflect(engine::Visitor& v) {
  SuccessfulActionUiController::Reflect(v);
  v("_angles", _angles);
}

// Brings the angle into the range above -180 up to 180: 300 becomes -60, the default Min, instead
// of a value far beyond Max. Without a needle it is 0.
float RotationSuccessfulActionUiController::CurrentValue() const {
  if (!_movingTransform) return 0.f;
  float angle = _movingTransform->transform()->LocalEulerAngles().z;
  while (angle > 180.f) angle -= 360.f;
  while (angle <= -180.f) angle += 360.f;
  return angle;
}

void RotationSuccessfulActionUiController::SetCurrentValue(float value) {
  if (engine::RectTransform* moving = _movingTransform.Get()) {
    engine::Transform* needle = moving->transform();
    // The x and y angles are read back so that only the turn around z changes.
    const engine::Vector3 angles = needle->LocalEulerAngles();
    needle->SetLocalEulerAngles({angles.x, angles.y, value});
  }
}

float RotationSuccessfulActionUiController::CurrentRatio() const {
  // An empty range reads as the start; RatioByValue would warn every frame.
  return _angles.Min == _angles.Max ? 0.f : _angles.RatioByValue(CurrentValue());
}

void RotationSuccessfulActionUiController::ApplyRatio(float ratio) { SetCurrentValue(_angles.ValueByRatio(ratio)); }
