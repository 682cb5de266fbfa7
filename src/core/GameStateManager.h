#pragma once
// Holds the global game state, runs the transition callback registered for a (previous,
// new) pair and announces every change. Setting the state is the only way to change it.
#include <functional>
#include <map>
#include <vector>

#include "core/Event.h"
#include "core/GameState.h"
#include "core/SingletonComponent.h"

class GameStateManager : public SingletonComponent<GameStateManager> {
  ENGINE_TYPE(GameStateManager)

 public:
  struct GameStateSwitchInfo {
    ::GameState PrevState = ::GameState::None;
    // May be empty.
    std::function<void()> Callback;
  };

  ::GameState GameState() const { return _gameState; }
  // Equal states are ignored; otherwise the transition callback runs first, then the event.
  void SetGameState(::GameState value);

  // Appends one entry for state; entries are tried in registration order.
  void RegisterState(::GameState state, ::GameState prevState, std::function<void()> callback = {});
  void RegisterState(::GameState state, const std::vector<::GameState>& prevStates,
                     std::function<void()> callback = {});
  // Runs the callback of the first entry of newState whose previous state matches; at most one.
  void ApplyNewState(::GameState newState, ::GameState prevState);

  // The entries registered for a state, in order (empty when none).
  const std::vector<GameStateSwitchInfo>& RegisteredSwitches(::GameState state) const;

  Event<::GameState> OnGameStateChanged;

 private:
  ::GameState _gameState = ::GameState::None;
  std::map<::GameState, std::vector<GameStateSwitchInfo>> _registeredStates;
};
