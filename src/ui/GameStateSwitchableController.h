#pragma once
// Switches the game-state elements below it as the game state changes, while its screen is
// shown.
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "core/GameState.h"
#include "platform/scene/Behaviour.h"
#include "ui/GameStateSwitchableUiElement.h"
#include "ui/IScreenComponent.h"

class GameStateSwitchableController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(GameStateSwitchableController)

 public:
  void Create() override;
  void Show() override;
  void Hide() override;

  const std::vector<engine::Ref<GameStateSwitchableUiElement>>& Elements() const { return _switchableUiElements; }

 private:
  void Apply(GameState state);

  std::vector<engine::Ref<GameStateSwitchableUiElement>> _switchableUiElements;
  Subscription _subscription;
};
