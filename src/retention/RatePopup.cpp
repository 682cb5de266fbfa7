/*
 * Runs the star rating popup, from picking a star to reporting the mark. Create copies the stars
 * once; Show connects the controls, clears the rated state and counts the showing; Hide drops the
 * connections and stops the fade. A tapped star sets the mark that RateClicked sends to
 * RateManager. The decline button only fades in a further area, while the close button reports a
 * mark of 0.
 */
#include "retention/RatePopup.h"

#include "platform/scene/GameObject.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "retention/RateManager.h"
#include "utils/TemplateCopies.h"

void RatePopup::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_rateButton", _rateButton);
  v("_notRateButton", _notRateButton);
  v("_starTemplate", _starTemplate);
  v("_starRoot", _starRoot);
  v("_starsCount", _starsCount);
  v("_minStarsCountToCompleteRate", _minStarsCountToCompleteRate);
  v("_rateSwitcher", _rateSwitcher);
  v("_notRatedCanvasGroup", _notRatedCanvasGroup);
  v("_timeToShowNotRated", _timeToShowNotRated);
}

void RatePopup::Create() {
  PopupBase::Create();
  RateStarUiElement* prototype = _starTemplate.Get();
  // Without a template or a root the popup has no stars, so no mark can be given.
  if (!prototype || !_starRoot) return;
  for (int i = 0; i < _starsCount; ++i) {
    if (RateStarUiElement* star = TemplateCopies::Make(prototype, _starRoot.Get())) _starUiElements.emplace_back(star);
  }
}

// Keeps the flag and the visible state together; RateClicked does nothing until a star has set it
// to true.
void RatePopup::SetIsRated(bool value) {
  _isRated = value;
  _rateSwitcher.SwitchActivity(value, true);
}

void RatePopup::Show() {
  PopupBase::Show();
  _rateClick.Add(this, _rateButton.Get(), [this] {
    RateClicked();
  });
  _notRateClick.Add(this, _notRateButton.Get(), [this] {
    NotRateClicked();
  });
  // Dropping the old subscriptions first keeps a repeated Show from handling one tap twice.
  _starClicks.clear();
  for (const engine::Ref<RateStarUiElement>& ref : _starUiElements)
    if (RateStarUiElement* star = ref.Get()) {
      star->Initialize();
      _starClicks.push_back(
          star->OnStarClicked.SubscribeScoped(this, [this](RateStarUiElement* s) { StarUiElementOnOnStarClicked(s); }));
    }
  // The previous _currentRate may remain, but it cannot be sent before a new star tap sets it
  // again.
  SetIsRated(false);
  // The stars made at creation are laid out before the first tap can land on them.
  if (_starRoot) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Ensure(_starRoot->gameObject()));
  // The decline area can be tapped only once it has been asked for and can be seen.
  if (engine::CanvasGroup* group = _notRatedCanvasGroup.Get()) {
    group->SetAlpha(0.f);
    group->SetInteractable(false);
  }
  if (RateManager* manager = RateManager::Instance()) {
    // Counting here covers each way of opening the popup; from the first showing on, CanShow goes
    // by hours instead of play time.
    manager->SetShowsCount(manager->ShowsCount() + 1);
    manager->SetLastShowedRateDate(engine::DeviceClock::Now());
  }
}

void RatePopup::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _rateClick.Remove();
  _notRateClick.Remove();
  _starClicks.clear();
  // Stops a fade still in progress, so it cannot go on changing the alpha after the popup is
  // hidden.
  _reveal.Kill();
  _reveal = {};
}

void RatePopup::StarUiElementOnOnStarClicked(RateStarUiElement* star) {
  SetIsRated(true);
  // Positions count from 0: a tap on the third star gives _currentRate 2, lights stars 0 to 2 and
  // later yields a mark of 3.
  for (int i = 0; i < static_cast<int>(_starUiElements.size()); ++i)
    if (_starUiElements[i].Get() == star) _currentRate = i;
  for (int i = 0; i < static_cast<int>(_starUiElements.size()); ++i)
    if (RateStarUiElement* each = _starUiElements[i].Get()) each->Refresh(i <= _currentRate);
}

void RatePopup::RateClicked() {
  if (!_isRated) return;
  RateManager* manager = RateManager::Instance();
  const int mark = _currentRate + 1;
  if (manager) {
    manager->InvokeRateEvent(mark);
    // With a minimum of 4, a mark of 3 only sets the rated flag and 4 goes on to the store page.
    // Both end the normal prompts, since CanShow refuses a rated game once it has been shown.
    if (mark < _minStarsCountToCompleteRate) manager->SetIsGameRated(true);
    else manager->TryRateApp(true);
  }
  ClosePopup();
}

void RatePopup::NotRateClicked() {
  // Taps during the fade are ignored, so two tweens never drive the same alpha.
  if (_reveal.IsActive()) return;
  engine::CanvasGroup* group = _notRatedCanvasGroup.Get();
  if (!group) return;
  group->SetInteractable(true);
  // The tween's functions hold a Ref and test it on each use instead of keeping the raw pointer.
  // If the group is gone, the getter answers 1, the end value, and the setter does nothing.
  engine::Ref<engine::CanvasGroup> target(group);
  _reveal = engine::Tween::To([target] { return target ? target->Alpha() : 1.f; },
                              [target](float a) {
                                if (target) target->SetAlpha(a);
                              },
                              1.f, _timeToShowNotRated)
                .SetUpdate(true)
                .SetLink(this)
                .OnComplete([this] {
                  // Clearing the finished handle makes IsActive false again for the next tap.
                  _reveal = {};
                });
}

void RatePopup::CloseButtonClicked() {
  ClosePopup();
  // Reports 0 without setting the rated flag, so the prompt can return after the set hours.
  if (RateManager* manager = RateManager::Instance()) manager->InvokeRateEvent(0);
}
