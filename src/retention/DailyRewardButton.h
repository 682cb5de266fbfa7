#pragma once
// The menu's way to the daily rewards: a tap offers today's reward. Its badge shows while
// a reward waits, and the button goes away once the whole sequence has been taken.
#include "core/Subscription.h"
#include "platform/scene/GameObject.h"
#include "retention/RetentionMenuButton.h"

class DailyRewardButton : public RetentionMenuButton {
  ENGINE_TYPE(DailyRewardButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;
  void OnClicked() override;
  void Refresh() override;

 protected:
  bool IsSomethingWaiting() override;

 private:
  // What goes away after the last reward (the button itself when empty).
  engine::Ref<engine::GameObject> _root;
  Subscription _claimed;
};
