#pragma once
// A timing gauge: a marker swings between the two ends (ratio 0 and 1) on real time until
// the player stops it; where it stopped is graded by the settings.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/IScreenComponent.h"
#include "ui/SuccessfulActionSettings.h"

class SuccessfulActionUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(SuccessfulActionUiController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void Run();
  // Stops the swing and grades it; none when the settings grade nothing there.
  const SuccessfulActionInfo* Stop();
  void StopRunTweener();
  bool IsRunning() const { return _runTweener.IsActive(); }
  // The ResultValue of the grade where the marker is now (0 without one).
  float CurrentResult() const;

  virtual float CurrentRatio() const { return 0.f; }
  virtual float CurrentValue() const { return 0.f; }
  virtual void SetCurrentValue(float value) {}
  virtual void ApplyRatio(float ratio) {}

 protected:
  engine::Ref<engine::RectTransform> _movingTransform;
  engine::Ref<SuccessfulActionSettings> _settings;

 private:
  const SuccessfulActionInfo* Grade() const;

  float _runSpeed = 1.f;
  // An ease by its name ("Linear", "InOutSine" ...).
  std::string _runEase = "Linear";
  float _startRatio = 0.75f;
  bool _useRatioForResult = true;
  engine::Tween _runTweener;
  bool _badEaseReported = false;
};
