#pragma once
// The menu's way to the prize wheel; its badge shows while today's free spin waits.
#include "retention/RetentionMenuButton.h"

class FortuneWheelButton : public RetentionMenuButton {
  ENGINE_TYPE(FortuneWheelButton)

 public:
  void OnClicked() override;

 protected:
  bool IsSomethingWaiting() override;
  // The badge follows the day while the menu is up (a spin on the popup, midnight).
  void Update() override;

 private:
  float _sinceRefresh = 0.f;
};
