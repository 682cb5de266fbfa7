/*
 * Adds one step to a skin's progress bar during a screen's staged appearance and holds the stages
 * back when that step reaches the target. Show takes the animated route or finishes at once;
 * FinishShow adds the step and, at the target, waits for the bar to fill, then for a delay, then
 * for the popup's answer. Hide drops the wait at whichever of these it stands.
 */
#include "skins/AnimatedSkinProgressControlElement.h"

#include "core/DelayManager.h"
#include "platform/scene/OwnedCallback.h"
#include "skins/ProgressSkinUiController.h"

void AnimatedSkinProgressControlElement::Reflect(engine::Visitor& v) {
  AnimatedScreenControlElement::Reflect(v);
  v("_skinUiController", _skinUiController);
  v("_delayToShowScreen", _delayToShowScreen);
}

bool AnimatedSkinProgressControlElement::CanShown() const {
  return AnimatedScreenControlElement::CanShown() && !_isWaitSkin;
}

void AnimatedSkinProgressControlElement::Show() {
  ProgressSkinUiController* controller = _skinUiController.Get();
  if (controller && controller->Reward() && !controller->IsCollected() && controller->IsNextFillFinal()) {
    AnimatedScreenControlElement::Show();
    return;
  }
  // Nothing to wait for: the step goes in and the screen goes on at once.
  FinishShow();
  // Names the base explicitly to go past AnimatedScreenControlElement::Show, whose route is meant
  // for the filling step.
  ScreenControlElementBase::Show();
}

void AnimatedSkinProgressControlElement::FinishShow() {
  AnimatedScreenControlElement::FinishShow();
  ProgressSkinUiController* controller = _skinUiController.Get();
  // Nothing to offer, or this showing's step is already in.
  if (!controller || !controller->Reward() || controller->IsCollected()) return;
  controller->AddProgress();
  // Asked after AddProgress, so the answer includes the step just added.
  if (!controller->IsTargetCompleted()) return;
  _isWaitSkin = true;
  _fillSubscription =
      controller->OnCompleteFilling.SubscribeScoped(this, [this] { SkinUiControllerOnCompleteFilling(); });
}

void AnimatedSkinProgressControlElement::SkinUiControllerOnCompleteFilling() {
  // One fill is enough; a second event would schedule the popup again.
  _fillSubscription.Reset();
  _showScreenHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _delayToShowScreen, [this] {
    // Looked up again because the controller may be gone once the delay has passed.
    ProgressSkinUiController* controller = _skinUiController.Get();
    if (!controller) return;
    controller->ShowProgressScreen(engine::OwnedCallback(this, [this] {
      // Hide clears the flag, so an answer that comes while the screen is hidden doesn't set its
      // elements going again.
      if (!_isWaitSkin) return;
      _isWaitSkin = false;
      // The screen goes on with the elements that waited for the bar.
      ScreenControlElementBase::Show();
    }));
  });
}

void AnimatedSkinProgressControlElement::Hide() {
  AnimatedScreenControlElement::Hide();
  _isWaitSkin = false;
  _fillSubscription.Reset();
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_showScreenHandle);
  _showScreenHandle = {};
}
