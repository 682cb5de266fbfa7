/*
 * Declares the popup that ties an agreement toggle to its accept button. The references are
 * authored, the callback arrives with the show info, and the click and toggle subscriptions last
 * from Show to Hide.
 */
#pragma once
// The privacy popup: the policy's texts, an agreement box that enables the accept button,
// and a link to the full policy.
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/PopupBase.h"

class PrivacyPolicyPopup : public PopupBase {
  ENGINE_TYPE(PrivacyPolicyPopup)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  void OnAcceptValueChanged(bool isAccepted);
  void SwitchAcceptButtonAvailability(bool isAvailable);
  void OnAccepted();
  void OnLinkClicked();

  engine::Toggle* AcceptToggle() const { return acceptToggle.Get(); }
  engine::Button* AcceptButton() const { return acceptButton.Get(); }
  engine::Button* LinkButton() const { return _linkButton.Get(); }

 private:
  engine::Ref<engine::Toggle> acceptToggle;
  engine::Ref<engine::Button> acceptButton;
  // Filled by index from the info's texts.
  std::vector<engine::Ref<engine::Text>> policyTexts;
  engine::Ref<engine::Button> _linkButton;
  // Taken over in Initialize and emptied by the first acceptance, so it runs at most once per
  // Initialize.
  std::function<void()> acceptCallback;

  ButtonClickSubscription _acceptClick;
  ButtonClickSubscription _linkClick;
  // Id of the listener on acceptToggle; 0 means none is attached.
  int _toggleListener = 0;
};
