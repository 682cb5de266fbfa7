#pragma once
// Owns the running tweens of one engine and advances them once per frame. Tweens created
// while an update is running start moving on the next update; tweens ended during an update
// (even from their own callbacks) are dropped after it, once none of their code is running.
#include "platform/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine {

class TweenManager {
 public:
  TweenManager() = default;
  // The tweens of the running engine (Engine::Tweens); there must be one.
  static TweenManager& Instance();
  // The same, or null with no engine running.
  static TweenManager* Current();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Called by the engine once per frame. Each tween takes the scaled or the unscaled
  // delta according to its own SetUpdate flag. Negative or non-finite deltas count as 0.
  void Update(float scaledDelta, float unscaledDelta);
  // Ends every running tween (completing them first when asked). Tweens started by their
  // callbacks keep running, so a completion chain can hand over to the next animation.
  void KillAll(bool complete = false);
  // Tweens that have not ended yet, paused ones included.
  int ActiveCount() const;

  // Registers a new tween; the Tween factories call it.
  void Add(std::shared_ptr<TweenCore> tween);

 private:
  void DropEnded();

  std::vector<std::shared_ptr<TweenCore>> _tweens;
  bool _updating = false;
};

}  // namespace engine
