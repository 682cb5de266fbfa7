#pragma once
// Switches the level-state elements below it as the current level's state changes, while its
// screen is shown.
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "levels/LevelState.h"
#include "platform/scene/Behaviour.h"
#include "ui/GameScreenSwitchableUiElement.h"
#include "ui/IScreenComponent.h"

class LevelBase;

class GameScreenSwitchableController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(GameScreenSwitchableController)

 public:
  void Create() override;
  void Show() override;
  void Hide() override;

  const std::vector<engine::Ref<GameScreenSwitchableUiElement>>& Elements() const { return _switchableUiElements; }

 private:
  void Apply(LevelState state);

  std::vector<engine::Ref<GameScreenSwitchableUiElement>> _switchableUiElements;
  Subscription _subscription;
};
