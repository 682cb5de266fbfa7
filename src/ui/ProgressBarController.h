#pragma once
// A stepped progress bar drawn as a filled image that fills, after a short delay, toward
// each new progress.
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "ui/ProgressController.h"

class ProgressBarController : public ProgressController {
  ENGINE_TYPE(ProgressBarController)

 public:
  void Reflect(engine::Visitor& v) override;
  void ApplyNextValue(float nextProgressValue, std::function<void()> applyCallback) override;
  void ApplyProgress(float value) override;

 private:
  engine::Ref<engine::Image> resultProgress;
  float fillDelay = 0.f;
  float fillDuration = 0.3f;
  engine::Tween _fill;
  engine::RoutineHandle _delay;
};
