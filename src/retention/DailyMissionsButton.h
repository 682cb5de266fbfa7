#pragma once
// The menu's way to the daily missions: a tap opens the missions popup; its badge shows
// while a completed mission waits to be claimed.
#include "core/Subscription.h"
#include "retention/RetentionMenuButton.h"

class DailyMissionsButton : public RetentionMenuButton {
  ENGINE_TYPE(DailyMissionsButton)

 public:
  void Show() override;
  void Hide() override;
  void OnClicked() override;

 protected:
  bool IsSomethingWaiting() override;

 private:
  Subscription _completed;
  Subscription _changed;
};
