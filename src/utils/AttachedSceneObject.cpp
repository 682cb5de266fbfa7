#include "utils/AttachedSceneObject.h"

void AttachedSceneObject::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_target", _target);
}

void AttachedSceneObject::Start() { _hasTarget = static_cast<bool>(_target); }

void AttachedSceneObject::LateUpdate() {
  // The target is remembered on the first frame only; one destroyed later is skipped.
  if (!_hasTarget) return;
  engine::Transform* target = _target.Get();
  if (!target) return;
  transform()->SetPositionAndRotation(target->Position(), target->Rotation());
}
