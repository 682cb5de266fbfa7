/*
 * Connects the character's contact event to its suicide controller. Initialize subscribes, a
 * contact closes the enemy to recruiting and then starts the suicide run, and Dispose drops the
 * subscription.
 */
#include "characters/EnemyImplementation.h"

#include "characters/ICharacterCollision.h"
#include "characters/IEnemySuicide.h"
#include "characters/RunningCharacter.h"
#include "platform/scene/ComponentLog.h"

void EnemyImplementation::Reflect(engine::Visitor& v) {
  CharacterImplementationBase::Reflect(v);
  v("_suicideController", _suicideController);
}

IEnemySuicide* EnemyImplementation::SuicideController() const { return _suicideController.Get(); }

void EnemyImplementation::Initialize() {
  // Without a suicide controller nothing is subscribed, so contacts have no effect here.
  if (!_suicideController) return;
  RunningCharacter* character = Character();
  ICharacterCollision* collision = character ? character->CharacterCollisionController() : nullptr;
  if (!collision) {
    engine::ComponentLog::Warning(*this, "has no character collision controller to listen to");
    return;
  }
  _collisionSubscription = collision->OnCollisionWithCharacter.SubscribeScoped(
      this, [this](RunningCharacter* other) { CollisionControllerOnCollisionWithCharacter(other); });
}

void EnemyImplementation::Dispose() {
  _collisionSubscription.Reset();
}

void EnemyImplementation::CollisionControllerOnCollisionWithCharacter(RunningCharacter* other) {
  // Looked up again at each contact, since the reference may have become empty after Initialize.
  RunningCharacter* character = Character();
  if (!character) return;
  // One victim only: the enemy stops taking part in recruit contacts before it runs.
  if (ICharacterCollision* collision = character->CharacterCollisionController())
    collision->SwitchRecruitAvailability(false);
  // The contact's other character is handed over as the victim.
  if (IEnemySuicide* suicide = SuicideController()) suicide->Suicide(other);
}
