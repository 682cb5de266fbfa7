#pragma once
// An element that is there only in some game states (the shop button in the menu, the key
// panel in the match).
#include <vector>

#include "core/GameState.h"
#include "platform/scene/Behaviour.h"

class GameStateSwitchableUiElement : public engine::Behaviour {
  ENGINE_TYPE(GameStateSwitchableUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  // Active when the state is one of its states, inactive otherwise.
  void Apply(GameState state);
  const std::vector<GameState>& ActiveStates() const { return _activeStates; }

 private:
  std::vector<GameState> _activeStates;
};
