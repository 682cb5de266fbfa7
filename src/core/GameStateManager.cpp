/*
 * Switches the state, then scans the entries registered under the new state for one whose previous
 * state matches the old one, and finally tells the subscribers.
 */
#include "core/GameStateManager.h"

void GameStateManager::SetGameState(::GameState value) {
  if (value == _gameState) return;
  ::GameState old = _gameState;
  // Stored before the callback runs, so the callback and the event's subscribers already read the
  // new state, and setting the same value again from there returns at once.
  _gameState = value;
  ApplyNewState(value, old);
  OnGameStateChanged.Invoke(value);
}

void GameStateManager::RegisterState(::GameState state, ::GameState prevState, std::function<void()> callback) {
  _registeredStates[state].push_back({prevState, std::move(callback)});
}

void GameStateManager::RegisterState(::GameState state, const std::vector<::GameState>& prevStates,
                                     std::function<void()> callback) {
  for (::GameState prev : prevStates) RegisterState(state, prev, callback);
}

void GameStateManager::ApplyNewState(::GameState newState, ::GameState prevState) {
  auto it = _registeredStates.find(newState);
  if (it == _registeredStates.end()) return;
  for (const GameStateSwitchInfo& info : it->second) {
    if (info.PrevState != prevState) continue;
    // A copy: the callback may register more transitions and grow this list.
    std::function<void()> callback = info.Callback;
    // An empty callback still ends the search: if it was registered first for Menu, a later entry
    // for Menu is not reached.
    if (callback) callback();
    return;
  }
}

const std::vector<GameStateManager::GameStateSwitchInfo>& GameStateManager::RegisteredSwitches(
    ::GameState state) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::vector<GameStateSwitchInfo> none;
  auto it = _registeredStates.find(state);
  return it == _registeredStates.end() ? none : it->second;
}
