/*
 * Runs a show or a hide in two stages that share one tween handle: a wait with the group held at
 * its starting alpha, then a linear fade to the opposite alpha. The screen's Show starts this only
 * under automatic control, while ShowElement and HideElement do not ask for it. Hide stops
 * whichever stage is running and leaves the alpha where it stands.
 */
#include "ui/DelayedShowUiElement.h"

#include "platform/scene/GameObject.h"

void DelayedShowUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_isAutomaticControl", _isAutomaticControl);
  v("_delayToShowButton", _delayToShowButton);
  v("_durationToShowButton", _durationToShowButton);
  v("_canvasGroup", _canvasGroup);
}

engine::CanvasGroup* DelayedShowUiElement::Group() const {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
  return GetComponent<engine::CanvasGroup>();
}

void DelayedShowUiElement::Show() {
  if (!_isAutomaticControl) return;
  StopTweeners();
  ChangeVisibility(true, _delayToShowButton, _durationToShowButton);
}

void DelayedShowUiElement::Hide() { StopTweeners(); }

void DelayedShowUiElement::ShowElement() { ChangeVisibility(true, _delayToShowButton, _durationToShowButton); }

void DelayedShowUiElement::ShowElement(float delay, float duration) { ChangeVisibility(true, delay, duration); }

void DelayedShowUiElement::HideElement(float delay, float duration) { ChangeVisibility(false, delay, duration); }

void DelayedShowUiElement::StopTweeners() {
  if (_showTweener.IsActive()) _showTweener.Kill();
  _showTweener = {};
}

void DelayedShowUiElement::ChangeVisibility(bool isVisible, float delay, float duration) {
  engine::CanvasGroup* group = Group();
  // A disabled element, or one without a group, ignores the call, and a stage already running is
  // not stopped.
  if (!IsActiveAndEnabled() || !group) return;
  StopTweeners();
  group->SetAlpha(isVisible ? 0.f : 1.f);
  // During the wait an element being shown cannot be pressed, while one being hidden still can.
  group->SetInteractable(!isVisible);
  engine::Ref<engine::CanvasGroup> groupRef(group);
  // The tweened value is unused; this tween only counts the delay and then starts the fade.
  _showTweener = engine::Tween::Virtual(0.f, 1.f, delay, nullptr)
                     .SetUpdate(true)
                     .SetLink(this)
                     .OnComplete([this, groupRef, isVisible, duration] {
                       engine::CanvasGroup* g = groupRef.Get();
                       // The group may have been destroyed during the wait.
                       if (!g) return;
                       // Input switches as the fade begins, not when it ends.
                       g->SetInteractable(isVisible);
                       // The fade takes over the handle of the finished wait, so StopTweeners and
                       // IsAnimating cover it too. Its target mirrors the present alpha: 0 fades
                       // to 1 on a show, 1 fades to 0 on a hide.
                       _showTweener = engine::Tween::To([groupRef] { return groupRef ? groupRef->Alpha() : 0.f; },
                                                             [groupRef](float a) {
                                                               if (groupRef) groupRef->SetAlpha(a);
                                                             },
                                                             1.f - g->Alpha(), duration)
                                                .SetEase(engine::Ease::Linear)
                                                .SetUpdate(true);
                     });
}
