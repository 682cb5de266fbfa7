/*
 * Opens the policy popup with a newly built info on each click; without either manager the click
 * does nothing.
 */
#include "retention/PrivacyPolicyButton.h"

#include "retention/PrivacyPolicyManager.h"
#include "retention/PrivacyPolicyPopup.h"

void PrivacyPolicyButton::OnClicked() {
  PrivacyPolicyManager* manager = PrivacyPolicyManager::Instance();
  ScreensManager* screens = ScreensManager::Instance();
  if (manager && screens) screens->ShowPopup<PrivacyPolicyPopup>(manager->MakePopupInfo());
}
