#pragma once
// A round button of the menu that leads to a retention feature, with a badge that shows
// while the feature has something waiting for the player (a reward, a claim, a free spin).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class RetentionMenuButton : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(RetentionMenuButton)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  virtual void OnClicked() {}
  // Shows the badge as the feature says.
  virtual void Refresh();

 protected:
  // Whether the badge shows.
  virtual bool IsSomethingWaiting() { return false; }

  engine::Ref<engine::Button> _button;
  // Enabled side: something waits.
  SceneObjectsSwitcher _badgeSwitcher;

 private:
  ButtonClickSubscription _click;
};
