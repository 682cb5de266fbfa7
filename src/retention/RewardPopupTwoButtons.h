/*
 * Extends the reward popup with a second click subscription, separate from the main button's, so
 * removing one leaves the other working.
 */
#pragma once
// A reward popup with a second button that closes it without paying.
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "retention/RewardPopupBase.h"
#include "ui/ButtonClickSubscription.h"

class RewardPopupTwoButtons : public RewardPopupBase {
  ENGINE_TYPE(RewardPopupTwoButtons)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  // The click handler calls this virtually, so an override changes the button's action without
  // touching Show.
  virtual void OnAdditionalButtonClicked();

  engine::Button* AdditionalButton() const { return additionalButton.Get(); }

 protected:
  engine::Ref<engine::Button> additionalButton;

 private:
  ButtonClickSubscription _additionalClick;
};
