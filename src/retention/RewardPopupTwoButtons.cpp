/*
 * Adds a second button to the base popup's life cycle: hooked up in Show, dropped in Hide, and by
 * default closing the popup with the reward left uncollected.
 */
#include "retention/RewardPopupTwoButtons.h"

void RewardPopupTwoButtons::Reflect(engine::Visitor& v) {
  RewardPopupBase::Reflect(v);
  v("additionalButton", additionalButton);
}

void RewardPopupTwoButtons::Show() {
  RewardPopupBase::Show();
  _additionalClick.Add(this, additionalButton.Get(), [this] {
    OnAdditionalButtonClicked();
  });
}

void RewardPopupTwoButtons::Hide(const ScreenHideInfoPtr& data) {
  RewardPopupBase::Hide(data);
  _additionalClick.Remove();
}

void RewardPopupTwoButtons::OnAdditionalButtonClicked() { ClosePopup(); }
