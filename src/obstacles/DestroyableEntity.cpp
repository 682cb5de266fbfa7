/*
 * Forwards Hide to a CollisionDestroyableObject, so several colliders can share one prop.
 */
#include "obstacles/DestroyableEntity.h"

#include "obstacles/ObstacleLog.h"
#include "platform/scene/GameObject.h"

void DestroyableEntity::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_destroyableObject", _destroyableObject);
}

void DestroyableEntity::Awake() {
  // An authored link wins; the parents are searched just once, so a later change of parent is not
  // followed.
  if (_destroyableObject) return;
  _destroyableObject = gameObject()->GetComponentInParent<CollisionDestroyableObject>();
  if (!_destroyableObject) ObstacleLog::Warning(*this, "belongs to no destroyable object; touching it does nothing");
}

void DestroyableEntity::Hide() {
  if (CollisionDestroyableObject* object = _destroyableObject.Get()) object->Hide();
}
