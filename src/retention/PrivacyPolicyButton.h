#pragma once
// The menu's way to the privacy policy: shows the policy popup, where the player can read
// the full policy and, if not yet done, accept it.
#include "retention/RetentionMenuButton.h"

class PrivacyPolicyButton : public RetentionMenuButton {
  ENGINE_TYPE(PrivacyPolicyButton)

 public:
  void OnClicked() override;
};
