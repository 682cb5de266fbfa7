/*
 * Listens on the event bus from Show until Hide; the awaited event makes it hide itself and then
 * run the callback from its show data.
 */
#include "ui/TransitionPopup.h"

#include "core/EventsManager.h"
#include "ui/ScreensManager.h"

void TransitionPopup::Initialize(const ScreenShowInfoPtr& data) {
  PopupBase::Initialize(data);
  _currentShowInfo = std::dynamic_pointer_cast<TransitionPopupShowInfo>(data);
}

void TransitionPopup::Show() {
  PopupBase::Show();
  // A repeated Show keeps the existing subscription, so one event is not handled twice.
  if (_showedSubscription) return;
  _showedSubscription = EventsManager::Instance()->SubscribeScoped(TransitionAnimationShowed, this, this,
                                                                   SubscriptionLifetime::UntilDestroyed);
}

void TransitionPopup::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _showedSubscription.Reset();
}

void TransitionPopup::OnEvent(const std::string& eventKey, const std::vector<std::any>&) {
  if (eventKey != TransitionAnimationShowed) return;
  // The local copy keeps the callback alive even if hiding the popup replaces the member.
  std::shared_ptr<TransitionPopupShowInfo> info = _currentShowInfo;
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HidePopup(this);
  if (info && info->ShowCallback) info->ShowCallback();
}
