#include "characters/PlayerImplementation.h"

#include "characters/ICharacterCollision.h"
#include "characters/RunningCharacter.h"
#include "platform/runtime/Log.h"

void PlayerImplementation::Initialize() {
  RunningCharacter* character = Character();
  ICharacterCollision* collision = character ? character->CharacterCollisionController() : nullptr;
  if (!collision) {
    engine::Log::Warning("PlayerImplementation '" + Name() + "' has no character collision controller to listen to");
    return;
  }
  _collisionSubscription = collision->OnCollisionWithCharacter.SubscribeScoped(
      this, [this](RunningCharacter* other) { CollisionControllerOnCollisionWithCharacter(other); });
}

void PlayerImplementation::Dispose() {
  _collisionSubscription.Reset();
}

void PlayerImplementation::CollisionControllerOnCollisionWithCharacter(RunningCharacter* other) {
  if (RunningCharacter* character = Character()) character->RecruitCharacter(other);
}
