#pragma once
// Player side: every character this one touches is recruited into its crowd.
#include "characters/CharacterImplementationBase.h"
#include "core/Event.h"
#include "core/Subscription.h"

class PlayerImplementation : public CharacterImplementationBase {
  ENGINE_TYPE(PlayerImplementation)

 public:
  void Initialize() override;
  void Dispose() override;

 private:
  void CollisionControllerOnCollisionWithCharacter(RunningCharacter* other);

  Subscription _collisionSubscription;
};
