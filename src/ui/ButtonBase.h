#pragma once
// A screen's button that reacts with Click while its screen is shown.
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"

class ButtonBase : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ButtonBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide() override;
  virtual void Click() {}

  engine::Button* GetButton() const { return button.Get(); }

 protected:
  engine::Ref<engine::Button> button;

 private:
  ButtonClickSubscription _click;
};
