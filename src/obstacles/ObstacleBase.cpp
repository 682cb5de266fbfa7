/*
 * Holds a one-way active flag; overrides of Activate must call the base to set it.
 */
#include "obstacles/ObstacleBase.h"

void ObstacleBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_isActive", _isActive);
}

void ObstacleBase::TryActivate() {
  if (_isActive) return;
  Activate();
}

void ObstacleBase::Activate() { _isActive = true; }
