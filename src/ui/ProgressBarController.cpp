/*
 * Animates the base controller's progress on an image: ApplyProgress sets the fill at once, while
 * ApplyNextValue waits, tweens and then runs the callback that completes the steps.
 */
#include "ui/ProgressBarController.h"

#include "core/DelayManager.h"

void ProgressBarController::Reflect(engine::Visitor& v) {
  ProgressController::Reflect(v);
  v("resultProgress", resultProgress);
  v("fillDelay", fillDelay);
  v("fillDuration", fillDuration);
}

void ProgressBarController::ApplyProgress(float value) {
  // The value counts steps here, so 3 of 5 fills 0.6; ApplyNextValue takes the finished fraction
  // instead.
  const int n = StepsCount();
  if (engine::Image* fill = resultProgress.Get(); fill && n > 0) fill->SetFillAmount(value / static_cast<float>(n));
}

void ProgressBarController::ApplyNextValue(float nextProgressValue, std::function<void()> applyCallback) {
  // Stops a waiting or running fill first, so that two never drive the image together.
  if (_delay) engine::Routines::Stop(_delay);
  _fill.Kill();
  auto fill = [this, nextProgressValue, applyCallback] {
    engine::Image* image = resultProgress.Get();
    if (!image) {
      // With no image to fill, the steps still have to be completed.
      if (applyCallback) applyCallback();
      return;
    }
    engine::Ref<engine::Image> target(image);
    _fill = engine::Tween::To([target] { return target ? target->FillAmount() : 0.f; },
                                    [target](float v) {
                                      if (target) target->SetFillAmount(v);
                                    },
                                    nextProgressValue, fillDuration)
                      .OnComplete(applyCallback);
  };
  if (DelayManager* delays = DelayManager::Instance()) _delay = delays->ExecuteInTime(this, fillDelay, fill);
  else fill();
}
