#pragma once
// The track the cannon's flighter flies over: laid from the cannon on, one chunk ahead of the
// flighter whenever it moves; the target it lands on pays.
#include "core/Subscription.h"
#include "finish/BonusControllerBase.h"

class FinishCannonController;

class CannonBonusController : public BonusControllerBase {
  ENGINE_TYPE(CannonBonusController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;
  void Dispose() override;
  // The flighter moved to `position`.
  void OnFlighterMoving(const engine::Vector3& position);

 private:
  engine::Ref<FinishCannonController> _cannonController;
  Subscription _movingSubscription;
};
