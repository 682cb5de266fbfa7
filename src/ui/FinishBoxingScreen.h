#pragma once
// The fight's screen: the player's boxer's health on the left, the boss's on the right.
#include "ui/CharacterHealthBarUi.h"
#include "ui/ScreenBase.h"

class FinishBoxingScreen : public ScreenBase {
  ENGINE_TYPE(FinishBoxingScreen)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;

  CharacterHealthBarUi* LeftHealthBar() const { return _leftHealthBar.Get(); }
  CharacterHealthBarUi* RightHealthBar() const { return _rightHealthBar.Get(); }

 private:
  engine::Ref<CharacterHealthBarUi> _leftHealthBar;
  engine::Ref<CharacterHealthBarUi> _rightHealthBar;
};
