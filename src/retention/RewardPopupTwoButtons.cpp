#include "retention/RewardPopupTwoButtons.h"

void RewardPopupTwoButtons::Reflect(engine::Visitor& v) {
  RewardPopupBase::Reflect(v);
  v("additionalButton", additionalButton);
}

void RewardPopupTwoButtons::Show() {
  RewardPopupBase::Show();
  engine::Ref<RewardPopupTwoButtons> self(this);
  _additionalClick.Add(additionalButton.Get(), [self] {
    if (self) self->OnAdditionalButtonClicked();
  });
}

void RewardPopupTwoButtons::Hide(const ScreenHideInfoPtr& data) {
  RewardPopupBase::Hide(data);
  _additionalClick.Remove();
}

void RewardPopupTwoButtons::OnAdditionalButtonClicked() { ClosePopup(); }
