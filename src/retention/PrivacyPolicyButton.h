#pragma once
// The menu's way to the privacy policy: shows the policy popup, where the player can read
// the full policy and, if not yet done, accept it.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"

class PrivacyPolicyButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(PrivacyPolicyButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;
  void OnClicked();

 private:
  engine::Ref<engine::Button> _button;
  ButtonClickSubscription _click;
};
