/*
 * Swings a ratio between 0 and 1 by chaining tweens: each leg feeds ApplyRatio, and its completion
 * calls Run for the next. The position is read back through CurrentRatio, so a subclass must
 * override the two as a pair. Stopping kills the tween before grading.
 */
#include "ui/SuccessfulActionUiController.h"

#include <cmath>
#include <utility>

#include "platform/scene/ComponentLog.h"

void SuccessfulActionUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_movingTransform", _movingTransform);
  v("_settings", _settings);
  v("_runSpeed", _runSpeed);
  v("_runEase", _runEase);
  v("_startRatio", _startRatio);
  v("_useRatioForResult", _useRatioForResult);
}

void SuccessfulActionUiController::Show() {
  ApplyRatio(_startRatio);
  Run();
}

void SuccessfulActionUiController::Hide() { StopRunTweener(); }

void SuccessfulActionUiController::Run() {
  StopRunTweener();
  const float from = CurrentRatio();
  // Heads for 1 from anywhere except 1 itself, within a small tolerance: a start at 0.75 goes to
  // 1, then to 0, then back to 1.
  const float to = std::fabs(from - 1.f) < 1e-4f ? 0.f : 1.f;
  engine::Ease ease = engine::Ease::Linear;
  // The flag is touched only when the lookup fails, so a bad name is logged once although Run
  // repeats every leg.
  if (!engine::EaseFromName(_runEase, ease) && !std::exchange(_badEaseReported, true))
    engine::ComponentLog::Error(*this, "has no ease named \"" + _runEase + "\"; the gauge moves linearly");
  // Time scales with distance, keeping legs at one average pace: with _runSpeed 2, 0.75 to 1 takes
  // 0.5 and a full leg takes 2. A larger _runSpeed is therefore slower.
  _runTweener = engine::Tween::Virtual(from, to, std::fabs(from - to) * _runSpeed,
                                       [this](float ratio) {
                                         ApplyRatio(ratio);
                                       })
                    .SetEase(ease)
                    .SetUpdate(true)
                    .SetLink(this)
                    .OnComplete([this] {
                      Run();
                    });
}

void SuccessfulActionUiController::StopRunTweener() {
  _runTweener.Kill();
  _runTweener = {};
}

const SuccessfulActionInfo* SuccessfulActionUiController::Grade() const {
  const SuccessfulActionSettings* settings = _settings.Get();
  return settings ? settings->TypeForRatio(_useRatioForResult ? CurrentRatio() : CurrentValue()) : nullptr;
}

const SuccessfulActionInfo* SuccessfulActionUiController::Stop() {
  StopRunTweener();
  return Grade();
}

float SuccessfulActionUiController::CurrentResult() const {
  const SuccessfulActionInfo* grade = Grade();
  return grade ? grade->ResultValue : 0.f;
}
