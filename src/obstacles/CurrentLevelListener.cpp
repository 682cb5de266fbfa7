/*
 * Holds a subscription to the current level's disposal beside a reference to that level; Listen
 * sets the pair and Reset clears it.
 */
#include "obstacles/CurrentLevelListener.h"

#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "obstacles/ObstacleLog.h"

bool CurrentLevelListener::Listen(const engine::Component& owner, std::function<void()> onDisposed) {
  // Dropping the former hook first means a repeated Listen replaces it, and a failed one leaves no
  // old level behind.
  Reset();
  LevelBase* level = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  if (!level) {
    ObstacleLog::Warning(owner, "found no current level on its first frame; it does not stop with a level");
    return false;
  }
  _level = level;
  _subscription = level->OnLevelDisposed.SubscribeScoped(&owner, [this, onDisposed = std::move(onDisposed)] {
    Reset();
    if (onDisposed) onDisposed();
  });
  return true;
}

void CurrentLevelListener::Reset() {
  _subscription.Reset();
  _level = {};
}
LevelBase* CurrentLevelListener::Level() const { return _level.Get(); }
