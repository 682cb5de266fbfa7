#include "retention/PrivacyPolicyButton.h"

#include "retention/PrivacyPolicyManager.h"
#include "retention/PrivacyPolicyPopup.h"

void PrivacyPolicyButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
}

void PrivacyPolicyButton::Show() {
  engine::Ref<PrivacyPolicyButton> self(this);
  _click.Add(_button.Get(), [self] {
    if (self) self->OnClicked();
  });
}

void PrivacyPolicyButton::Hide() { _click.Remove(); }

void PrivacyPolicyButton::OnClicked() {
  PrivacyPolicyManager* manager = PrivacyPolicyManager::Instance();
  ScreensManager* screens = ScreensManager::Instance();
  if (manager && screens) screens->ShowPopup<PrivacyPolicyPopup>(manager->MakePopupInfo());
}
