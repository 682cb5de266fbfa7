/*
 * Reads the shared bullet settings from the scene data; movement and hits are left to subclasses.
 */
#include "obstacles/BulletBase.h"

#include "platform/resources/LayerMaskField.h"

void BulletBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_raycastDistance", _raycastDistance);
  v("_speed", _speed);
  v("_damageInfo", _damageInfo);
  engine::LayerMaskField::Reflect(v, "_layerMask", _layerMask);
}
