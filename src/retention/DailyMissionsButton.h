#pragma once
// The menu's way to the daily missions: a tap opens the missions popup; its badge shows
// while a completed mission waits to be claimed.
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class DailyMissionsButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(DailyMissionsButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void OnClicked();
  void Refresh();

 private:
  engine::Ref<engine::Button> _button;
  SceneObjectsSwitcher _claimSwitcher;

  ButtonClickSubscription _click;
  Subscription _completed;
  Subscription _changed;
};
