/*
 * Puts an unscaled-time delay in front of both showing and hiding, then fires the animator trigger
 * and runs the base class step. Show and Hide each cancel both pending delays first, so after
 * quick calls in a row only the last request completes.
 */
#include "ui/AnimatedScreenControlElement.h"

#include "core/DelayManager.h"
#include "effects/AnimatorUtills/AnimatorConstants.h"

void AnimatedScreenControlElement::Reflect(engine::Visitor& v) {
  ScreenControlElementBase::Reflect(v);
  v("_showDelay", _showDelay);
  v("_additionalShowDelay", _additionalShowDelay);
  v("_animator", _animator);
  v("_hideDelay", _hideDelay);
}

void AnimatedScreenControlElement::TryFinishStartShow() {
  // Set before the base call so that a Show started from there reads the fresh flag. An empty wait
  // list does not count as skipped waiting.
  _isSkipWaitElements = _waitTargetCount == 0 && !_waitElements.empty();
  ScreenControlElementBase::TryFinishStartShow();
}

void AnimatedScreenControlElement::StopDelays() {
  DelayManager* delays = DelayManager::Instance();
  delays->StopExecuter(_showDelayHandle);
  delays->StopExecuter(_hideDelayHandle);
  _showDelayHandle = {};
  _hideDelayHandle = {};
}

void AnimatedScreenControlElement::Show() {
  StopDelays();
  // With delays of 0.2 and 0.3, an element that skipped its waiting shows after 0.5 seconds,
  // otherwise after 0.2.
  const float delay = _showDelay + (_isSkipWaitElements ? _additionalShowDelay : 0.f);
  _showDelayHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, delay, [this] {
    FinishShow();
    ScreenControlElementBase::Show();
  });
}

void AnimatedScreenControlElement::FinishShow() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(AnimatorUtills::AnimatorConstants::SHOW_KEY);
}

void AnimatedScreenControlElement::Hide() {
  StopDelays();
  _hideDelayHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _hideDelay, [this] {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(AnimatorUtills::AnimatorConstants::HIDE_KEY);
    ScreenControlElementBase::Hide();
  });
}
