#pragma once
// An element of the game screen that is there only in some level states (the start hint in
// the menu, the progress bar in the match).
#include <vector>

#include "levels/LevelState.h"
#include "platform/scene/Behaviour.h"

class GameScreenSwitchableUiElement : public engine::Behaviour {
  ENGINE_TYPE(GameScreenSwitchableUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  void Apply(LevelState state);
  const std::vector<LevelState>& ActiveStates() const { return _activeStates; }

 private:
  std::vector<LevelState> _activeStates;
};
