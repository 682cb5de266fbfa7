#include "characters/PlayerImplementation.h"

#include "characters/ICharacterCollision.h"
#include "characters/RunningCharacter.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

void PlayerImplementation::Initialize() {
  RunningCharacter* character = Character();
  ICharacterCollision* collision = character ? character->CharacterCollisionController() : nullptr;
  if (!collision) {
    engine::Log::Warning("PlayerImplementation '" + Name() + "' has no character collision controller to listen to");
    return;
  }
  collision->OnCollisionWithCharacter.Unsubscribe(_collisionSubscription);
  _collisionSubscription = collision->OnCollisionWithCharacter.Subscribe(
      [self = engine::Ref<PlayerImplementation>(this)](RunningCharacter* other) {
        if (self) self->CollisionControllerOnCollisionWithCharacter(other);
      });
}

void PlayerImplementation::Dispose() {
  RunningCharacter* character = Character();
  if (ICharacterCollision* collision = character ? character->CharacterCollisionController() : nullptr)
    collision->OnCollisionWithCharacter.Unsubscribe(_collisionSubscription);
  _collisionSubscription = Event<RunningCharacter*>::NoId;
}

void PlayerImplementation::CollisionControllerOnCollisionWithCharacter(RunningCharacter* other) {
  if (RunningCharacter* character = Character()) character->RecruitCharacter(other);
}

ENGINE_REGISTER_COMPONENT(PlayerImplementation)
