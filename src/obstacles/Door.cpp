/*
 * Activate sets the "Open" trigger on each animator that is still set.
 */
#include "obstacles/Door.h"

void Door::Reflect(engine::Visitor& v) {
  ObstacleBase::Reflect(v);
  v("_animators", _animators);
}

void Door::Activate() {
  ObstacleBase::Activate();
  for (const auto& animator : _animators)
    if (animator) animator->SetTrigger(Open);
}
