#pragma once
// A control element that plays its own "Show" / "Hide" animation after authored delays of
// real time. When every element it waits for was already up at the screen's show, it waits
// the additional delay too, so a chain keeps its rhythm.
#include "platform/animation/Animator.h"
#include "platform/runtime/Routine.h"
#include "ui/ScreenControlElementBase.h"

class AnimatedScreenControlElement : public ScreenControlElementBase {
  ENGINE_TYPE(AnimatedScreenControlElement)

 public:
  void Reflect(engine::Visitor& v) override;

  void TryFinishStartShow() override;
  void Show() override;
  void Hide() override;
  virtual void FinishShow();

  float ShowDelay() const { return _showDelay; }
  float AdditionalShowDelay() const { return _additionalShowDelay; }
  float HideDelay() const { return _hideDelay; }
  bool IsSkipWaitElements() const { return _isSkipWaitElements; }

 protected:
  float _showDelay = 0.f;
  float _additionalShowDelay = 0.f;
  engine::Ref<engine::Animator> _animator;
  float _hideDelay = 0.f;

 private:
  void StopDelays();

  engine::RoutineHandle _showDelayHandle;
  engine::RoutineHandle _hideDelayHandle;
  bool _isSkipWaitElements = false;
};
