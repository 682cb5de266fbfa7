/*
 * Reports on/off changes to the scene and starts routines with itself as their owner, which is
 * what StopAllCoroutines finds them by.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (gameObject() && gameObject()->GetScene()) gameObject()->GetScene()->RefreshComponent(this);
}

// Visits the field directly, so a value written by the visitor does not go through SetEnabled and
// its RefreshComponent.
void Behaviour::Reflect(Visitor& v) { v("enabled", _enabled); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Routines::Start(std::move(routine), this); }

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }

void Behaviour::StopAllCoroutines() { Routines::StopAllOwnedBy(this); }

}  // namespace engine
