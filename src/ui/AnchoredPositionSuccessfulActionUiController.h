#pragma once
// A timing gauge whose marker slides along its root's width: the ratio is the marker's
// anchored x over that width.
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/SuccessfulActionUiController.h"

class AnchoredPositionSuccessfulActionUiController : public SuccessfulActionUiController {
  ENGINE_TYPE(AnchoredPositionSuccessfulActionUiController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  float CurrentRatio() const override;
  float CurrentValue() const override;
  void SetCurrentValue(float value) override;
  void ApplyRatio(float ratio) override;

 private:
  engine::Ref<engine::RectTransform> _arrowRootRect;
  float _rootRectSize = 0.f;
};
