#pragma once
// A timing gauge whose needle turns between two angles: the ratio is where the needle's
// local z angle lies between _angles.Min and _angles.Max.
#include "ui/SuccessfulActionUiController.h"
#include "utils/MinMaxFloat.h"

class RotationSuccessfulActionUiController : public SuccessfulActionUiController {
  ENGINE_TYPE(RotationSuccessfulActionUiController)

 public:
  void Reflect(engine::Visitor& v) override;

  float CurrentRatio() const override;
  // Degrees, -180 to 180, so a needle swinging through 0 reads on one scale.
  float CurrentValue() const override;
  void SetCurrentValue(float value) override;
  void ApplyRatio(float ratio) override;

 private:
  MinMaxFloat _angles{-60.f, 60.f};
};
