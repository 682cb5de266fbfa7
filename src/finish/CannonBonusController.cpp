/*
 * Extends the bonus track under a flying character. Initialize subscribes to the mover's OnMoving
 * event, and each event refreshes the targets and asks for a chunk at the reported z, so no
 * polling is needed here. Dispose drops the subscription.
 */
#include "finish/CannonBonusController.h"

#include "characters/CharacterMovingController.h"
#include "finish/CannonFlighterCharacter.h"
#include "finish/FinishCannon.h"
#include "finish/FinishCannonController.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/Transform.h"

void CannonBonusController::Reflect(engine::Visitor& v) {
  BonusControllerBase::Reflect(v);
  v("_cannonController", _cannonController);
}

void CannonBonusController::Initialize() {
  SetupTrack();
  FinishCannonController* cannon = _cannonController.Get();
  CannonFlighterCharacter* flighter = cannon ? cannon->Flighter() : nullptr;
  if (CharacterMovingController* moving = flighter ? flighter->CharacterMovingController() : nullptr)
    _movingSubscription =
        moving->OnMoving.SubscribeScoped(this, [this](engine::Vector3 position) { OnFlighterMoving(position); });
  else
    engine::ComponentLog::Warning(*this, "has no flighter to follow; the track stays as laid at the start");
  // The first chunk is requested at the cannon, or at this controller when there is no cannon, and
  // does not depend on having a flighter.
  const engine::Transform* from = cannon && cannon->FinishCannon() ? cannon->FinishCannon()->transform() : transform();
  TryCreateChunk(from->Position().z);
}

void CannonBonusController::Dispose() { _movingSubscription.Reset(); }

void CannonBonusController::OnFlighterMoving(const engine::Vector3& position) {
  RefreshBonuses(position.z);
  TryCreateChunk(position.z);
}
