#pragma once
// Enemy side: an enemy with a suicide controller runs into the character it touches and
// both die; without one it only stands in the way.
#include "characters/CharacterImplementationBase.h"
#include "core/Event.h"
#include "core/Subscription.h"

class IEnemySuicide;

class EnemyImplementation : public CharacterImplementationBase {
  ENGINE_TYPE(EnemyImplementation)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;

  IEnemySuicide* SuicideController() const;

 private:
  void CollisionControllerOnCollisionWithCharacter(RunningCharacter* other);

  engine::Ref<IEnemySuicide> _suicideController;
  Subscription _collisionSubscription;
};
