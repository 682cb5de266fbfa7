/*
 * Shows the policy texts and lets the player accept only while the agreement box is ticked.
 * Initialize takes the texts and the accept callback from the show info, Show resets the box and
 * connects the controls, and Hide disconnects them. Accepting runs the callback, which does the
 * saving, and then closes the popup.
 */
#include "retention/PrivacyPolicyPopup.h"

#include <utility>

#include "platform/runtime/UrlOpener.h"
#include "platform/scene/ComponentLog.h"
#include "retention/PrivacyPolicyManager.h"
#include "retention/PrivacyPolicyPopupInfo.h"

void PrivacyPolicyPopup::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("acceptToggle", acceptToggle);
  v("acceptButton", acceptButton);
  v("policyTexts", policyTexts);
  v("_linkButton", _linkButton);
}

void PrivacyPolicyPopup::Initialize(const ScreenShowInfoPtr& info) {
  PopupBase::Initialize(info);
  const auto* privacy = dynamic_cast<const PrivacyPolicyPopupInfo*>(info.get());
  // Info of another type leaves the callback and the text fields as they were.
  if (!privacy) return;
  acceptCallback = privacy->AcceptCallback;
  if (privacy->Texts.size() < policyTexts.size())
    engine::ComponentLog::Error(*this, "has " + std::to_string(policyTexts.size()) + " text fields for " +
                                           std::to_string(privacy->Texts.size()) + " texts; the rest stay empty");
  // With 3 fields and 2 texts, the third field is emptied so that no placeholder shows; texts
  // beyond the last field are not shown.
  for (size_t i = 0; i < policyTexts.size(); ++i)
    if (engine::Text* text = policyTexts[i].Get()) text->SetText(i < privacy->Texts.size() ? privacy->Texts[i] : "");
}

void PrivacyPolicyPopup::Show() {
  PopupBase::Show();
  if (engine::Toggle* toggle = acceptToggle.Get()) {
    toggle->SetIsOnWithoutNotify(false);
    // A second Show without a Hide would otherwise leave two listeners on the toggle.
    if (_toggleListener) toggle->OnValueChanged().RemoveListener(_toggleListener);
    _toggleListener = toggle->OnValueChanged().AddListener(this, [this](bool on) {
      OnAcceptValueChanged(on);
    });
  }
  _acceptClick.Add(this, acceptButton.Get(), [this] {
    OnAccepted();
  });
  _linkClick.Add(this, _linkButton.Get(), [this] {
    OnLinkClicked();
  });
  // The silent reset above raises no event, so the button is set here by hand. A missing toggle
  // counts as not agreed.
  SwitchAcceptButtonAvailability(acceptToggle && acceptToggle->IsOn());
}

void PrivacyPolicyPopup::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _acceptClick.Remove();
  _linkClick.Remove();
  if (engine::Toggle* toggle = acceptToggle.Get(); toggle && _toggleListener)
    toggle->OnValueChanged().RemoveListener(_toggleListener);
  // The id is cleared even when the toggle is gone, so the next Show does not try to remove a
  // stale listener.
  _toggleListener = 0;
}

void PrivacyPolicyPopup::OnAcceptValueChanged(bool isAccepted) { SwitchAcceptButtonAvailability(isAccepted); }

void PrivacyPolicyPopup::SwitchAcceptButtonAvailability(bool isAvailable) {
  if (engine::Button* button = acceptButton.Get()) button->SetInteractable(isAvailable);
}

void PrivacyPolicyPopup::OnAccepted() {
  // The method is public and can be called without a click, so the button's state is checked
  // again; a missing button does not block it.
  if (engine::Button* button = acceptButton.Get(); button && !button->IsInteractable()) return;
  // The callback is taken out of the member before it runs, so a second call cannot accept twice.
  // The explicit null is needed because a moved-from std::function has an unspecified state.
  std::function<void()> callback = std::move(acceptCallback);
  acceptCallback = nullptr;
  if (callback) callback();
  ClosePopup();
}

void PrivacyPolicyPopup::OnLinkClicked() {
  PrivacyPolicyManager* manager = PrivacyPolicyManager::Instance();
  PrivacyPolicySettings* settings = manager ? manager->Settings() : nullptr;
  if (!settings || settings->policyUrl.empty()) {
    engine::ComponentLog::Error(*this, "has no policy address to open");
    return;
  }
  engine::UrlOpener::Open(settings->policyUrl);
}
