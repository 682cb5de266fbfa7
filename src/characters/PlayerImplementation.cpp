/*
 * Subscribes to the collision controller of its character in Initialize, passes each character it
 * reports to RecruitCharacter, and lets go of the subscription in Dispose.
 */
#include "characters/PlayerImplementation.h"

#include "characters/ICharacterCollision.h"
#include "characters/RunningCharacter.h"
#include "platform/scene/ComponentLog.h"

void PlayerImplementation::Initialize() {
  RunningCharacter* character = Character();
  ICharacterCollision* collision = character ? character->CharacterCollisionController() : nullptr;
  if (!collision) {
    engine::ComponentLog::Warning(*this, "has no character collision controller to listen to");
    return;
  }
  _collisionSubscription = collision->OnCollisionWithCharacter.SubscribeScoped(
      this, [this](RunningCharacter* other) { CollisionControllerOnCollisionWithCharacter(other); });
}

void PlayerImplementation::Dispose() {
  _collisionSubscription.Reset();
}

void PlayerImplementation::CollisionControllerOnCollisionWithCharacter(RunningCharacter* other) {
  // The character is looked up again on each collision, not kept from Initialize, so a touch
  // without one is ignored.
  if (RunningCharacter* character = Character()) character->RecruitCharacter(other);
}
