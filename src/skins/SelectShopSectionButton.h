#pragma once
// A section's tab: tapping it selects the section; it looks active while its section is.
#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class SelectShopSectionButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(SelectShopSectionButton)

 public:
  void Reflect(engine::Visitor& v) override;

  Event<> OnSectionButtonClicked;

  void Show() override;
  void Hide() override;
  void SwitchActivity(bool isActive) { _switchable.SwitchActivity(isActive); }

 private:
  engine::Ref<engine::Button> _selectSectionButton;
  SceneObjectsSwitcher _switchable;
  ButtonClickSubscription _click;
};
