#pragma once
// The menu's way to the daily rewards: a tap offers today's reward. Its badge shows while
// a reward waits, and the button goes away once the whole sequence has been taken.
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class DailyRewardButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(DailyRewardButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void OnClicked();
  void Refresh();

 private:
  engine::Ref<engine::Button> _button;
  // Enabled side: a reward waits today.
  SceneObjectsSwitcher _availableSwitcher;
  // What goes away after the last reward (the button itself when empty).
  engine::Ref<engine::GameObject> _root;

  ButtonClickSubscription _click;
  Subscription _claimed;
};
