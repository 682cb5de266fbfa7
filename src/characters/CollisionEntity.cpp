/*
 * Passes the start of a physics collision on to listeners while its flag is on.
 */
#include "characters/CollisionEntity.h"

void CollisionEntity::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_shouldSendCollisionEvents", _shouldSendCollisionEvents);
}

void CollisionEntity::OnCollisionEnter(const engine::Collision& collision) {
  if (_shouldSendCollisionEvents) OnCollisionEnterEvent.Invoke(collision);
}
