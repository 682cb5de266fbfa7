#pragma once
// The hook every moving hazard and gun keeps on the level it belongs to: it listens for the
// level's teardown once, on the owner's first frame, and lets go when the teardown comes, so
// nothing keeps moving a level that is being torn down.
#include <functional>

#include "core/Subscription.h"
#include "platform/scene/Ref.h"

namespace engine {
class Component;
}
class LevelBase;

class CurrentLevelListener {
 public:
  // Subscribes onDisposed to the levels manager's current level; false (logged with the
  // owner) when there is none.
  bool Listen(const engine::Component& owner, std::function<void()> onDisposed);
  // Lets go of the level.
  void Reset();
  LevelBase* Level() const;
  bool IsListening() const { return static_cast<bool>(_subscription); }

 private:
  engine::Ref<LevelBase> _level;
  Subscription _subscription;
};
