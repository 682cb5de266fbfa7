#include "skins/AnimatedSkinProgressControlElement.h"

#include "core/DelayManager.h"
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
  ScreenControlElementBase::Show();
}

void AnimatedSkinProgressControlElement::FinishShow() {
  AnimatedScreenControlElement::FinishShow();
  ProgressSkinUiController* controller = _skinUiController.Get();
  // Nothing to offer, or this showing's step is already in.
  if (!controller || !controller->Reward() || controller->IsCollected()) return;
  controller->AddProgress();
  if (!controller->IsTargetCompleted()) return;
  _isWaitSkin = true;
  _fillSubscription =
      controller->OnCompleteFilling.SubscribeScoped(this, [this] { SkinUiControllerOnCompleteFilling(); });
}

void AnimatedSkinProgressControlElement::SkinUiControllerOnCompleteFilling() {
  _fillSubscription.Reset();
  engine::Ref<AnimatedSkinProgressControlElement> self(this);
  _showScreenHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _delayToShowScreen, [self] {
    ProgressSkinUiController* controller = self ? self->_skinUiController.Get() : nullptr;
    if (!controller) return;
    controller->ShowProgressScreen([self] {
      if (!self || !self->_isWaitSkin) return;
      self->_isWaitSkin = false;
      // The screen goes on with the elements that waited for the bar.
      self->ScreenControlElementBase::Show();
    });
  });
}

void AnimatedSkinProgressControlElement::Hide() {
  AnimatedScreenControlElement::Hide();
  _isWaitSkin = false;
  _fillSubscription.Reset();
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_showScreenHandle);
  _showScreenHandle = {};
}
