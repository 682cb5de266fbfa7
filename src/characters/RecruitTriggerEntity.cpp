/*
 * Gives access to a character's recruit volume and switches its trigger collider on or off, using
 * references filled in through Reflect.
 */
#include "characters/RecruitTriggerEntity.h"

#include "characters/CharacterCollisionController.h"
#include "platform/scene/ComponentLog.h"

::CharacterCollisionController* RecruitTriggerEntity::CharacterCollisionController() const {
  return characterCollisionController.Get();
}

void RecruitTriggerEntity::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("characterCollisionController", characterCollisionController);
  v("_triggerCollider", _triggerCollider);
}

void RecruitTriggerEntity::SwitchRecruitAvailability(bool isAvailable) {
  engine::Collider* collider = _triggerCollider.Get();
  // An unset collider costs a logged warning and nothing else, so callers needn't check first.
  if (!collider) {
    engine::ComponentLog::Warning(*this, "has no trigger collider");
    return;
  }
  collider->SetEnabled(isAvailable);
}
