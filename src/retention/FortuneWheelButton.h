#pragma once
// The menu's way to the prize wheel; its badge shows while today's free spin waits.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class FortuneWheelButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(FortuneWheelButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void OnClicked();
  void Refresh();

 protected:
  // The badge follows the day while the menu is up (a spin on the popup, midnight).
  void Update() override;

 private:
  engine::Ref<engine::Button> _button;
  SceneObjectsSwitcher _freeSpinSwitcher;
  ButtonClickSubscription _click;
  float _sinceRefresh = 0.f;
};
