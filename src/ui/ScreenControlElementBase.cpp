/*
 * Shows and hides a control through its canvas group and chains it to other controls. TryShow
 * hides the element, subscribes to the OnShown of each element still to come and counts them;
 * WaitElementOnShown counts down and calls Show at zero. Show raises this element's own OnShown,
 * which moves the next links of the chain.
 */
#include "ui/ScreenControlElementBase.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

void ScreenControlElementBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_canvasGroup", _canvasGroup);
  v("_waitElements", _waitElements);
}

void ScreenControlElementBase::Awake() {
  Behaviour::Awake();
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
}

// Looks the group up on the object when the field is empty, so it also works before Awake has run.
engine::CanvasGroup* ScreenControlElementBase::Group() const {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
  return GetComponent<engine::CanvasGroup>();
}

bool ScreenControlElementBase::CanShow() const { return gameObject() && gameObject()->ActiveSelf(); }

void ScreenControlElementBase::SetVisible(bool visible) {
  if (engine::CanvasGroup* group = Group()) {
    group->SetAlpha(visible ? 1.f : 0.f);
    group->SetInteractable(visible);
  }
}

void ScreenControlElementBase::TryShow() {
  SetVisible(false);
  DropWaitSubscriptions();
  _waitTargetCount = 0;
  for (const auto& wait : _waitElements) {
    ScreenControlElementBase* element = wait.Get();
    // An element that is missing, this one itself or already shown is not waited for: its OnShown
    // would not come and the count would never reach zero.
    if (!element || element == this || element->IsShowed()) continue;
    if (!element->gameObject() || !element->gameObject()->ActiveInHierarchy()) continue;
    ++_waitTargetCount;
    _waitSubscriptions.push_back({wait, element->OnShown.SubscribeScoped(this, [this](ScreenControlElementBase* shown) {
                                    WaitElementOnShown(shown);
                                  })});
  }
  TryFinishStartShow();
}

void ScreenControlElementBase::TryFinishStartShow() {
  if (_waitTargetCount == 0) Show();
}

void ScreenControlElementBase::WaitElementOnShown(ScreenControlElementBase* element) {
  auto it = std::find_if(_waitSubscriptions.begin(), _waitSubscriptions.end(),
                         [element](const WaitSubscription& s) { return s.element.Get() == element; });
  if (it == _waitSubscriptions.end()) return;
  // Removed with its count, so an element counts once: waiting for two goes from 2 to 1 to 0, then
  // Show runs.
  _waitSubscriptions.erase(it);
  if (--_waitTargetCount == 0) Show();
}

void ScreenControlElementBase::DropWaitSubscriptions() { _waitSubscriptions.clear(); }

void ScreenControlElementBase::Show() {
  SetVisible(true);
  // A subclass that refuses here leaves the element visible but not shown, so those waiting for it
  // go on waiting.
  if (!CanShown()) return;
  // Set before the event, so a listener that calls TryShow on another element does not wait for
  // this one.
  _isShowed = true;
  OnShown.Invoke(this);
  OnShown.Clear();
}

void ScreenControlElementBase::Hide() {
  // A hidden screen's element no longer waits for the others.
  DropWaitSubscriptions();
  _waitTargetCount = 0;
  _isShowed = false;
  SetVisible(false);
}
