/*
 * Schedules the destruction of the owning object once, in Start, so a delay set after that has no
 * effect.
 */
#include "utils/AutoDestroySceneObject.h"

#include <cmath>

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

void AutoDestroySceneObject::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_destroyTime", _destroyTime);
}

void AutoDestroySceneObject::Start() {
  float delay = _destroyTime;
  // Infinities are caught here as well as NaN.
  if (!std::isfinite(delay)) {
    engine::ComponentLog::Warning(*this, "destroy time is not a number, destroyed now");
    delay = 0.f;
  }
  engine::Object::Destroy(gameObject(), delay);
}
